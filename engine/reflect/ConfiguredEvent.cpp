/*
 * Binds, invokes, writes and copies the call list of a configured event. ReadOne checks one JSON
 * call while the tree is still being read and defers the binding of its live target, whereas
 * AddCall binds a call from code at once. Both produce ConfiguredCall entries, which InvokeCalls
 * runs in order and WriteCalls turns back into JSON with paths relative to the context's origin.
 * Changes build a new list and swap it into calls_; only the deferred steps of a read fill in
 * entries afterwards.
 */
#include "engine/reflect/ConfiguredEvent.h"

#include <algorithm>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng {

// A null calls_ means no calls; the static empty vector lets callers hold a reference either way.
const std::vector<ConfiguredCall>& ConfiguredEventBase::calls() const {
  static const std::vector<ConfiguredCall> kNone;
  return calls_ ? *calls_ : kNone;
}

namespace {
bool ArgFits(ArgKind param, CallArg& arg) {
  if (arg.kind == param) return true;
  if (param == ArgKind::Float && arg.kind == ArgKind::Int) {
    arg.f = static_cast<double>(arg.i);
    arg.kind = ArgKind::Float;
    return true;
  }
  return false;
}

}  // namespace

void ConfiguredEventBase::ReadOne(const OrderedJson& j, ConfiguredCall& call, ReadContext& ctx, ArgKind dynamicKind) {
  if (!j.is_object()) ctx.Fail("expected a call {\"target\", \"method\", ...}, got " + JsonTypeName(j));
  // Unknown keys are refused before anything is bound, so a misspelt "arg" is an error and not a
  // call without an argument.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "component" && k != "method" && k != "arg") {
      FieldPathScope scope(ctx, k);
      ctx.Fail("unknown field");
    }
  }
  auto text = [&](const char* key, bool required) -> std::string {
    FieldPathScope scope(ctx, key);
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) ctx.Fail("required field is missing");
      return {};
    }
    if (!it->is_string()) ctx.Fail("expected a string, got " + JsonTypeName(*it));
    return it->get<std::string>();
  };
  const std::string targetPath = text("target", true);
  call.component = text("component", false);
  call.method = text("method", true);
  if (!ctx.refs) ctx.Fail("a configured event can only be read in a scene or a template");

  const ComponentType* type = nullptr;
  if (!call.component.empty()) {
    type = ComponentRegistry::Find(call.component);
    if (!type) {
      FieldPathScope scope(ctx, "component");
      ctx.Fail("unknown component type '" + call.component + "'");
    }
  }
  {
    // Two checks, first for the node and then for the component on it, so that the second failure
    // can name the component.
    FieldPathScope scope(ctx, "target");
    std::string error;
    if (!ctx.refs->CheckTarget(targetPath, nullptr, error)) ctx.Fail(error);
    if (type && !ctx.refs->CheckTarget(targetPath, type->is, error))
      ctx.Fail("the node at '" + targetPath + "' has no " + call.component + " component");
  }
  call.info = type ? MethodRegistry::FindFor(*type, call.method) : MethodRegistry::FindForGameObject(call.method);
  if (!call.info) {
    FieldPathScope scope(ctx, "method");
    ctx.Fail("unknown method '" + call.method + "' on " + (type ? call.component : std::string("the game object")));
  }
  const ArgKind param = call.info->param;
  auto argIt = j.find("arg");
  if (argIt != j.end()) {
    FieldPathScope scope(ctx, "arg");
    const OrderedJson& a = *argIt;
    auto mismatch = [&] {
      ctx.Fail("method '" + call.method + "' takes " + ArgKindName(param) + ", got " + JsonTypeName(a));
    };
    call.arg.kind = param;
    switch (param) {
      // Fail throws, so this case does not run on into Bool.
      case ArgKind::None: ctx.Fail("method '" + call.method + "' takes no argument");
      case ArgKind::Bool:
        if (!a.is_boolean()) mismatch();
        call.arg.b = a.get<bool>();
        break;
      case ArgKind::Int:
        // A float such as 3.0 is not taken here, while the Float case below accepts a whole 3.
        if (!a.is_number_integer()) mismatch();
        // JSON integers from 9223372036854775808 up are held unsigned and would turn negative in
        // an int64.
        if (a.is_number_unsigned() && a.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
          ctx.Fail("number out of range");
        call.arg.i = a.get<std::int64_t>();
        break;
      case ArgKind::Float:
        if (!a.is_number()) mismatch();
        call.arg.f = a.get<double>();
        break;
      case ArgKind::String:
        if (!a.is_string()) mismatch();
        call.arg.s = a.get<std::string>();
        break;
      case ArgKind::Object: {
        // Null leaves the object empty but keeps kind Object, so the method is called with no
        // object.
        if (a.is_null()) break;
        if (!a.is_object() || a.size() != 1 || !a.contains("object") || !a["object"].is_string())
          ctx.Fail("expected {\"object\": \"<node path>\"} or null, got " + a.dump());
        const std::string objPath = a["object"].get<std::string>();
        std::string error;
        if (!ctx.refs->CheckTarget(objPath, nullptr, error)) ctx.Fail(error);
        // The pointer stays good because ReadCalls sizes the vector first and then only moves the
        // shared pointer to it.
        CallArg* arg = &call.arg;
        ctx.refs->Defer(objPath, ctx.path, [arg](GameObject* go, std::string&) {
          arg->object = go;
          return true;
        });
        break;
      }
    }
  } else if (param != ArgKind::None) {
    // Without "arg" the call takes the Invoke value. The kinds must match exactly, since the Int
    // to Float widening of AddCall does not apply here.
    if (param != dynamicKind)
      ctx.Fail("method '" + call.method + "' needs an argument (" + ArgKindName(param) + ")");
    call.dynamic = true;
  }
  ConfiguredCall* c = &call;
  ctx.refs->Defer(targetPath, ctx.path + ".target", [c, type](GameObject* go, std::string& error) {
    if (!go) {
      error = "no target node";
      return false;
    }
    c->node = go;
    if (!type) {
      c->target = go;
      return true;
    }
    Component* comp = type->find(go);
    if (!comp) {
      error = "'" + go->name() + "' has no " + type->name + " component";
      return false;
    }
    c->target = comp;
    return true;
  });
}

bool ConfiguredEventBase::AddCall(Object* target, const std::string& method, CallArg arg) {
  const MethodInfo* info = MethodRegistry::Find(target, method);
  if (!info) return false;
  if (info->param == ArgKind::None) {
    if (arg.kind != ArgKind::None) return false;
  } else if (!ArgFits(info->param, arg)) {
    return false;
  }
  ConfiguredCall call;
  call.info = info;
  call.method = method;
  call.arg = std::move(arg);
  call.target = target;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    call.node = go;
  } else if (auto* comp = dynamic_cast<Component*>(target)) {
    call.node = comp->gameObject();
    // typeid needs a reference to the object to give its most derived type, which is the key the
    // registry is asked for.
    const Component& ref = *comp;
    if (const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(ref)))) call.component = t->name;
  }
  // The change goes into a copy, so an InvokeCalls running on the old list neither sees the new
  // call nor loses its place in the vector.
  auto next = calls_ ? std::make_shared<std::vector<ConfiguredCall>>(*calls_)
                     : std::make_shared<std::vector<ConfiguredCall>>();
  next->push_back(std::move(call));
  calls_ = std::move(next);
  return true;
}

void ConfiguredEventBase::InvokeCalls(const CallArg* dynamicArg) const {
  const auto calls = calls_;  // keeps the list alive whatever the targets do
  if (!calls) return;
  for (const ConfiguredCall& c : *calls) {
    Object* target = c.target.Get();
    if (!target || !c.info) continue;  // destroyed since it was bound
    if (c.dynamic) {
      if (dynamicArg) c.info->invoke(target, *dynamicArg);
    } else {
      c.info->invoke(target, c.arg);
    }
  }
}

OrderedJson ConfiguredEventBase::WriteCalls(const WriteContext& ctx) const {
  OrderedJson out = OrderedJson::array();
  auto pathTo = [&](const Ref<GameObject>& r) -> OrderedJson {
    GameObject* g = r.Get();
    // Without an origin there is nothing to measure the path from, so the result is null, as for a
    // destroyed node.
    if (!g || !ctx.origin) return nullptr;
    return RelativeNodePath(ctx.origin, g->transform());
  };
  for (const ConfiguredCall& c : calls()) {
    OrderedJson o = OrderedJson::object();
    o["target"] = pathTo(c.node);
    if (!c.component.empty()) o["component"] = c.component;
    o["method"] = c.method;
    // Leaving "arg" out is what marks a dynamic call; a later read sets the flag again from its
    // absence.
    if (!c.dynamic) {
      switch (c.arg.kind) {
        case ArgKind::None: break;
        case ArgKind::Bool: o["arg"] = c.arg.b; break;
        case ArgKind::Int: o["arg"] = c.arg.i; break;
        case ArgKind::Float: o["arg"] = c.arg.f; break;
        case ArgKind::String: o["arg"] = c.arg.s; break;
        case ArgKind::Object: {
          OrderedJson p = pathTo(c.arg.object);
          o["arg"] = p.is_null() ? OrderedJson(nullptr) : OrderedJson{{"object", p}};
          break;
        }
      }
    }
    out.push_back(std::move(o));
  }
  return out;
}

void ConfiguredEventBase::CopyCalls(const ConfiguredEventBase& from, const CopyContext& ctx) {
  if (!from.calls_) {
    calls_.reset();
    return;
  }
  auto next = std::make_shared<std::vector<ConfiguredCall>>(*from.calls_);
  // The entries were copied with references to the source's objects, so without this step a cloned
  // event would go on calling the original's targets.
  if (ctx.remap) {
    auto remapGo = [&](Ref<GameObject>& r) {
      if (GameObject* g = r.Get()) r.Reset(static_cast<GameObject*>(ctx.remap(g)));
    };
    for (ConfiguredCall& c : *next) {
      remapGo(c.node);
      remapGo(c.arg.object);
      if (Object* t = c.target.Get()) c.target.Reset(ctx.remap(t));
    }
  }
  calls_ = std::move(next);
}

}  // namespace eng
