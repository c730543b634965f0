/*
 * Reads, writes and clones an animation set whose animator is stored as a node path rather than a
 * pointer. Read fills the settings at once but leaves the animator to a deferred step, because the
 * path is resolved to an object later. Write turns the animator back into a path relative to the
 * origin, and Copy builds a separate set for the clone.
 */
#pragma once
// An animation set in a template: its animator as a node path beside the set's settings,
//   {"animator": "Model", "animHashes": [12, 34], "speed": 1, "crossFadeTime": 0.25}
// A clone gets its own set bound to the clone's animator.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/Animation.h"

namespace eng {

template <>
struct FieldCodec<std::shared_ptr<::Animation>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<::Animation>& a, ReadContext& ctx) {
    a.reset();
    if (j.is_null()) return;
    if (!j.is_object()) ctx.Fail("expected an animation set object or null, got " + JsonTypeName(j));
    auto set = std::make_shared<::Animation>();
    // The path is taken out of a copy, so the settings table sees only the set's own fields:
    // {"animator": "Model", "speed": 1} is read as {"speed": 1}. The original keeps the path for
    // the lookup below.
    J settings = j;
    settings.erase("animator");
    FieldTableOf<AnimationConfig>().Read(settings, set->config(), ctx);
    // Stored before the animator is looked at, so a set with a missing, null or empty path is
    // still valid, just unbound.
    a = set;
    auto animator = j.find("animator");
    if (animator == j.end() || animator->is_null()) return;
    if (!animator->is_string()) ctx.Fail("\"animator\" must be a node path");
    std::string path = animator->template get<std::string>();
    if (path.empty()) return;
    // The code after this check uses refs directly, so it relies on Fail not returning.
    if (!ctx.refs) ctx.Fail("an animator (\"" + path + "\") can only be read in a scene or a template");
    std::string error;
    auto is = [](const Component* c) { return dynamic_cast<const Animator*>(c) != nullptr; };
    if (!ctx.refs->CheckTarget(path, is, error)) ctx.Fail(error);
    // The callback holds the set by shared pointer, which keeps it alive until the path is
    // resolved.
    ctx.refs->Defer(std::move(path), ctx.path, [set](GameObject* target, std::string& err) {
      if (target == nullptr) return true;
      Animator* found = target->GetComponent<Animator>();
      if (found == nullptr) {
        err = "'" + target->name() + "' has no Animator";
        return false;
      }
      set->SetAnimator(found);
      return true;
    });
  }
  static OrderedJson Write(const std::shared_ptr<::Animation>& a, const WriteContext& ctx) {
    if (!a) return nullptr;
    OrderedJson o = OrderedJson::object();
    Animator* animator = a->Animator();
    // Without an animator, or without an origin to measure the path from, the key is still
    // written, as null.
    o["animator"] = animator && ctx.origin ? OrderedJson(RelativeNodePath(ctx.origin, animator->transform())) : nullptr;
    const OrderedJson settings = FieldTableOf<AnimationConfig>().Write(a->config(), ctx);
    for (auto it = settings.begin(); it != settings.end(); ++it) o[it.key()] = it.value();
    return o;
  }
  static void Copy(const std::shared_ptr<::Animation>& from, std::shared_ptr<::Animation>& to, const CopyContext& ctx) {
    to.reset();
    if (!from) return;
    to = std::make_shared<::Animation>();
    FieldTableOf<AnimationConfig>().Copy(from->config(), to->config(), ctx);
    Animator* animator = from->Animator();
    // With no remap the copy keeps the source's animator; a remap result that is not an Animator
    // becomes null.
    if (animator && ctx.remap) animator = dynamic_cast<Animator*>(ctx.remap(animator));
    to->SetAnimator(animator);
  }
};

}  // namespace eng
