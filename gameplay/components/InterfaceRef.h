#pragma once
// A reference to a component through an interface it implements (capability interfaces are
// not components themselves, so a plain Ref cannot name them). In a template it reads as a
// node path, resolving to the first component on that node that implements the interface,
// or as {"node": path, "component": "RegisteredType"} to pick one of several on that node.
#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"

template <typename I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* target) { Reset(target); }

  void Reset(I* target = nullptr) {
    eng::Component* c = dynamic_cast<eng::Component*>(target);
    ref_.Reset(c);
    target_ = c ? target : nullptr;
  }
  // Null once the component is destroyed. The interface is taken once, when the reference is
  // set: the handle names that very object, so while it resolves the pointer is good (a
  // per-frame system reads thousands of these, and each cast walks the class hierarchy).
  I* Get() const { return ref_.Get() ? target_ : nullptr; }
  eng::Component* component() const { return ref_.Get(); }
  // Alive and in the pooled life it had when the reference was taken.
  bool SameLife() const { return ref_.SameLife(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const InterfaceRef& o) const { return ref_ == o.ref_; }

  // For the field codec: the component itself (it must implement I).
  void ResetComponent(eng::Component* c) {
    I* target = dynamic_cast<I*>(c);
    ref_.Reset(target ? c : nullptr);
    target_ = target;
  }

 private:
  eng::Ref<eng::Component> ref_;
  I* target_ = nullptr;  // the component as I, set with ref_
};

namespace eng {

template <typename I>
struct FieldCodec<InterfaceRef<I>> {
  template <typename J>
  static void Read(const J& j, InterfaceRef<I>& r, ReadContext& ctx) {
    r.Reset();
    if (j.is_null()) return;
    std::string path;
    const ComponentType* type = nullptr;
    if (j.is_string()) {
      path = j.template get<std::string>();
    } else if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "node" && it.key() != "component") {
          FieldPathScope scope(ctx, it.key());
          ctx.Fail("unknown key (expected \"node\" and \"component\")");
        }
      auto node = j.find("node");
      auto comp = j.find("component");
      if (node == j.end() || !node->is_string() || comp == j.end() || !comp->is_string())
        ctx.Fail("expected {\"node\": path, \"component\": type name}");
      path = node->template get<std::string>();
      const std::string name = comp->template get<std::string>();
      type = ComponentRegistry::Find(name);
      if (!type || type->isTransform) ctx.Fail("'" + name + "' is not a registered component type");
      std::unique_ptr<Component> probe = type->create();
      if (!dynamic_cast<const I*>(probe.get())) ctx.Fail("'" + name + "' does not have the expected capability");
    } else {
      ctx.Fail("expected a node path, {\"node\", \"component\"} or null, got " + JsonTypeName(j));
    }
    if (path.empty()) return;
    if (!ctx.refs) ctx.Fail("a reference (\"" + path + "\") can only be read in a scene or a template");
    std::string error;
    bool (*is)(const Component*) = nullptr;
    if (!type) is = [](const Component* c) { return dynamic_cast<const I*>(c) != nullptr; };
    if (!ctx.refs->CheckTarget(path, is, error)) ctx.Fail(error);
    InterfaceRef<I>* field = &r;
    ctx.refs->Defer(std::move(path), ctx.path, [field, type](GameObject* target, std::string& error) {
      if (target == nullptr) {
        field->Reset();
        return true;
      }
      Component* c = nullptr;
      if (type) {
        c = type->find(target);
        if (!c) error = "'" + target->name() + "' has no " + type->name;
      } else {
        c = dynamic_cast<Component*>(target->GetComponent<I>());
        if (!c) error = "'" + target->name() + "' has no component of the expected capability";
      }
      if (!c) return false;
      field->ResetComponent(c);
      return true;
    });
  }

  static OrderedJson Write(const InterfaceRef<I>& r, const WriteContext& ctx) {
    Component* c = r.component();
    if (!c || !r.Get() || !ctx.origin) return nullptr;
    const std::string path = RelativeNodePath(ctx.origin, c->transform());
    // A bare path names the first implementer on the node; any other needs its type.
    if (dynamic_cast<Component*>(c->gameObject()->template GetComponent<I>()) == c) return path;
    const Component& ref = *c;
    const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(ref)));
    if (!type) return path;
    OrderedJson o = OrderedJson::object();
    o["node"] = path;
    o["component"] = type->name;
    return o;
  }

  static void Copy(const InterfaceRef<I>& from, InterfaceRef<I>& to, const CopyContext& ctx) {
    Component* c = from.component();
    if (c && ctx.remap)
      to.ResetComponent(dynamic_cast<Component*>(ctx.remap(c)));
    else
      to = from;
  }
};

}  // namespace eng
