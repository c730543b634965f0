#pragma once
// Templates: JSON node trees under assets/templates/, parsed and checked once, instantiated
// many times. A node:
//   {"name": "Enemy", "active": true, "layer": 0, "tag": "Untagged",
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Health", "enabled": true, "Max": 10, "Target": "../Body"}],
//    "children": [ ... ]}
// A component's "type" and "enabled" keys are its own; every other key is a field.
// "rotation" is Euler degrees (three numbers) or a quaternion [x, y, z, w]. "rect": {...}
// puts the registered "RectTransform" type in the transform slot and reads its fields
// ("transformType" names another registered transform type, its fields then sit in
// "transform"). "template": "<name>" makes the node an instance of another template; the
// node's own name, active flag, transform, components and children apply on top. Its
// components must be of kinds that template's root lacks; fields of the template's own
// nodes are set through "overrides", keyed by node path below the root ("." for the root):
//   {"template": "Button", "name": "Play",
//    "overrides": {".": {"components": [{"type": "Image", "Color": [1, 0, 0, 1]}]},
//                  "Label": {"active": true, "components": [{"type": "Text", "Value": "Play"}]},
//                  "Icon/Glow": {"transform": {"scale": [2, 2, 2]}, "children": [ ... ]}}}
// An override sets "active", "layer", "tag", the transform, and the given fields (and
// "enabled") of the node's one component of each named kind; "children" adds nodes below it.
// References in an override are relative to the node it names. Nodes keep their names.
// References are node paths relative to the node holding the field ("../Other/Child",
// "." for itself, "/Root/..." from the top); they resolve into the instance being built.
// A scene file is {"roots": [node, ...]}; there ".." above a root reaches the other roots.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

class Template {
 public:
  // "enemies/Goblin" reads assets/templates/enemies/Goblin.json; a path ending in .json (one the
  // code builds itself) is used as it is. A name that would leave the assets folder loads
  // nothing. Parsed once per World. Null with the error (also logged) on failure.
  static std::shared_ptr<const Template> Load(const std::string& nameOrPath, std::string* error = nullptr);
  // A template named by a data file (a scene, a template, a configuration or downloaded file):
  // only a name (read from the templates folder, staying inside the assets), never a path.
  static std::shared_ptr<const Template> LoadNamed(const std::string& name, std::string* error = nullptr);
  // The file of a name or path as Load reads it; empty for a name that leaves the folder.
  static std::filesystem::path PathOf(const std::string& nameOrPath);
  // The file of a template name, read from the templates folder; nothing for a name that is a
  // path (absolute, ending in .json) or climbs out of the assets folder with "..".
  static std::optional<std::filesystem::path> PathOfName(const std::string& name);
  // From JSON in memory: one node (a template) or {"roots": [...]} (a scene).
  static std::shared_ptr<const Template> FromJson(const OrderedJson& node, const std::string& source,
                                                  std::string* error = nullptr);
  static std::shared_ptr<const Template> SceneFromJson(const OrderedJson& scene, const std::string& source,
                                                       std::string* error = nullptr);

  const std::string& source() const { return source_; }
  bool isScene() const { return isScene_; }
  std::size_t nodeCount() const { return nodes_.size(); }
  const std::string& rootName() const;

  struct Comp {
    const ComponentType* type = nullptr;
    bool enabled = true;
    OrderedJson fields = OrderedJson::object();
  };
  struct Node {
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    const ComponentType* transformType = nullptr;  // null: a plain Transform
    OrderedJson transformFields = OrderedJson::object();
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 scale{1.f};
    std::vector<Comp> comps;
    int parent = -1;
    std::vector<int> children;
    std::string path;  // "Root/Child", for error texts
  };
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }

  // The node a path names, seen from node `from`; -1 with an error when there is none.
  int Resolve(int from, std::string_view path, std::string& error) const;

 private:
  friend class TemplateParser;
  std::string source_;
  bool isScene_ = false;
  std::vector<Node> nodes_;  // depth first, parents before children
  std::vector<int> roots_;
};

// A new instance of a template, named "<root>(Clone)", under `parent` (local pose as in the
// template) or in the active scene. Awake/OnEnable run after the whole tree is built and
// its fields set (OnValidate first). Null while creation is blocked, or when the new root did
// not survive its own Awake/OnEnable.
Ref<GameObject> Instantiate(const Template& t, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
// A clone of a live object through the field tables of its components. References inside
// the cloned tree point into the clone; references outside it keep their target. Without a
// parent the clone takes the original's world pose; with one, its local pose.
Ref<GameObject> Instantiate(const GameObject* original, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
namespace detail {
Ref<Component> CloneComponentObject(const Component* component, Transform* parent);
}
// Clones the component's object; returns the clone's matching component.
template <typename T>
Ref<T> Instantiate(const T* component, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  Ref<Component> c = detail::CloneComponentObject(component, parent);
  return Ref<T>(static_cast<T*>(c.Get()));
}

// Builds every root of a scene template into the scene being built (the scene file loader).
bool BuildSceneObjects(const Template& t, std::string& error);

}  // namespace eng
