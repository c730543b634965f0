/*
 * Builds rings of bricks through BrickWallCreator and turns object trees into template JSON. As a
 * component, Build clears the old rings, measures the centre and keeps the new layers.
 * WriteDefaultPillarLayers uses the same component on temporary objects, passes each ring to
 * WriteNode, writes one file per ring and destroys the objects again. Register makes the component
 * known by name and runs that export as a scene.
 */
#include "tools/bricks/BrickWallBuilder.h"

#include <cmath>
#include <cstdio>
#include <typeindex>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/FileUtil.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/items/ItemLook.h"
#include "tools/bricks/BrickWallCreator.h"

namespace {
// The default pillar: a column of radius 1 and height 4 with three rings of 0.6 x 0.4 x 0.3
// bricks; the outermost ring is the first layer the pillar shows.
constexpr int kDefaultRings = 3;
// Forms the start of a layer's address. The address carries no extension; ".json" is added only
// for the file on disk.
constexpr const char* kLayerFolder = "templates/items/bricks/";

nlohmann::ordered_json Vec(const eng::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Compares each axis within 1e-6, so rounding noise, for example in angles derived from a
// rotation, does not put an entry into the file.
bool IsDefault(const eng::Vector3& v, const eng::Vector3& d) {
  return std::abs(v.x - d.x) < 1e-6f && std::abs(v.y - d.y) < 1e-6f && std::abs(v.z - d.z) < 1e-6f;
}
}  // namespace

// A centre with bounds of 2 x 4 x 2 gives radius 1 and height 4. Without a renderer, or where a
// size is zero, the values already set stay in force.
void BrickWallBuilder::GetCenterSize() {
  eng::Renderer* centre = centerMeshRenderer.Get();
  if (centre == nullptr) return;
  const eng::Vector3 size = centre->bounds().size();
  if (size.x != 0.f) centerRadius = size.x * 0.5f;
  if (size.y != 0.f) centerHeight = size.y;
}

// Clearing first keeps a second call from stacking new rings on the old ones, and the centre is
// measured before its radius and height are passed on.
void BrickWallBuilder::Build() {
  ClearBricks();
  GetCenterSize();
  for (BrickLayer* layer :
       BrickWallCreator::Build(brickPrefab.Get(), bricksRoot.Get(), centerRadius, centerHeight, numberOfLayers, brickPadding,
                               brickRotationJitterDegrees, brickRadialOffset, firstLayerNoJitter))
    layers.emplace_back(layer);
}

void BrickWallBuilder::ClearBricks() {
  // Walks backwards because each destroyed child leaves the list at once; going forwards would
  // skip every second one. Everything under the root goes, not only the brick layers.
  if (eng::Transform* root = bricksRoot.Get())
    for (int i = root->childCount() - 1; i >= 0; --i) eng::Object::DestroyImmediate(root->GetChild(i)->gameObject());
  layers.clear();
}

// Calls itself for each child and leaves out what equals the default: an active object at the
// origin with no turn and scale 1 gets neither "active" nor "transform". A reader of the file must
// therefore fill in the same defaults.
nlohmann::ordered_json BrickWallBuilder::WriteNode(const eng::GameObject* root) {
  nlohmann::ordered_json node;
  node["name"] = root->name();
  if (!root->activeSelf()) node["active"] = false;
  const eng::Transform* t = root->transform();
  nlohmann::ordered_json transform = nlohmann::ordered_json::object();
  if (!IsDefault(t->localPosition(), eng::Vec3::zero)) transform["position"] = Vec(t->localPosition());
  const eng::Vector3 euler = t->localEulerAngles();
  if (!IsDefault(euler, eng::Vec3::zero)) transform["rotation"] = Vec(euler);
  if (!IsDefault(t->localScale(), eng::Vec3::one)) transform["scale"] = Vec(t->localScale());
  if (!transform.empty()) node["transform"] = transform;
  const eng::WriteContext ctx{t};
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (const auto& c : root->components()) {
    const eng::ComponentType* type = eng::ComponentRegistry::Find(std::type_index(typeid(*c)));
    // The transform has its own block above. Components whose type is not registered or has no
    // writer are left out without a message.
    if (type == nullptr || type->isTransform || type->write == nullptr) continue;
    nlohmann::ordered_json entry;
    entry["type"] = type->name;
    const nlohmann::ordered_json fields = type->write(*c, ctx);
    for (const auto& [key, value] : fields.items()) entry[key] = value;
    components.push_back(std::move(entry));
  }
  if (!components.empty()) node["components"] = std::move(components);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (int i = 0; i < t->childCount(); ++i) children.push_back(WriteNode(t->GetChild(i)->gameObject()));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

std::vector<std::string> BrickWallBuilder::WriteDefaultPillarLayers(const std::filesystem::path& assets) {
  std::vector<std::string> written;
  // The brick as the rings hold it: its sizes, its fall and its look.
  eng::GameObject* brickObject = eng::GameObject::Create("Brick").Get();
  brickObject->SetActive(false);  // a template: it never wakes
  CapacityBrick* brick = brickObject->AddComponent<CapacityBrick>().Get();
  BrickFallMotion* motion = brickObject->AddComponent<BrickFallMotion>().Get();
  motion->settingsId = "misc/BrickFallSettings";
  brick->brickFallMotion = motion;
  ItemLook* look = brickObject->AddComponent<ItemLook>().Get();
  look->look = "Brick";
  look->color = eng::Color(0.72f, 0.36f, 0.22f, 1.f);

  eng::GameObject* root = eng::GameObject::Create("Bricks").Get();
  // Asleep before anything is added. The creator switches each brick on, yet under this root none
  // wakes, and WriteNode, which looks at an object's own flag, still records the bricks as active.
  root->SetActive(false);
  BrickWallBuilder* builder = root->AddComponent<BrickWallBuilder>().Get();
  builder->brickPrefab = brick;
  // No centre renderer is set, so GetCenterSize leaves the radius and height given below
  // untouched.
  builder->bricksRoot = root->transform();
  builder->numberOfLayers = kDefaultRings;
  builder->centerRadius = 1.f;
  builder->centerHeight = 4.f;
  builder->Build();

  for (std::size_t i = 0; i < builder->layers.size(); ++i) {
    // The builder lists rings from the inside out and the files count from the outside in: with 3
    // rings, PillarLayer_0 is layers[2] and PillarLayer_2 is layers[0].
    BrickLayer* layer = builder->layers[builder->layers.size() - 1 - i].Get();
    if (layer == nullptr) continue;
    const std::string address = std::string(kLayerFolder) + "PillarLayer_" + std::to_string(i);
    // Written where it stands: under the sleeping root nothing wakes and builds its look.
    layer->gameObject()->SetName("PillarLayer_" + std::to_string(i));
    const std::string text = WriteNode(layer->gameObject()).dump(1) + "\n";
    // A failed write is logged and the other rings are still tried; the returned list holds only
    // the addresses that were written.
    const eng::FileResult result = eng::FileUtil::WriteAtomic(assets / (address + ".json"), text);
    if (!result) {
      eng::Log::Error("brick walls: {}", result.error);
      continue;
    }
    written.push_back(address);
  }
  eng::Object::DestroyImmediate(root);
  // The template brick is not a child of the root, so it needs its own call.
  eng::Object::DestroyImmediate(brickObject);
  return written;
}

void BrickWallBuilder::Register() {
  eng::RegisterComponent<BrickWallBuilder>("BrickWallBuilder");
  eng::SceneManager::RegisterScene("brick_walls", [](eng::Scene&) {
    for (const std::string& address : WriteDefaultPillarLayers(eng::Application::assetsPath()))
      std::printf("wrote %s\n", address.c_str());
  });
}
