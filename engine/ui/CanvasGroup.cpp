/*
 * Folds the groups found from a node up to the root into one alpha and two flags. The three
 * Effective queries share one upward walk, ForGroups, and differ only in the lambda that folds
 * each group in. Nothing is cached here, so a query reflects the groups as they stand. The
 * constructor and destructor keep a live count that lets the walk end at once while no group
 * exists. Changes that can alter interactability are pushed to the canvas system, while alpha and
 * ray blocking wait to be read.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

static_assert(std::is_final_v<CanvasGroup>, "groups are found by their exact type");

namespace {
std::atomic<int> gLiveGroups{0};

// Visits the enabled groups from `go` upwards, stopping after one that ignores its parents.
template <typename F>
void ForGroups(const GameObject* go, F&& f) {
  if (gLiveGroups.load(std::memory_order_relaxed) == 0) return;
  for (const GameObject* g = go; g; g = g->ParentObject()) {
    // Acted on only after the object's remaining components, so a second group on the same object
    // still counts.
    bool stop = false;
    for (const auto& c : g->components()) {
      // Asked for every graphic drawn, up its whole parent chain: a type comparison, not a cast.
      const Component& component = *c;
      if (typeid(component) != typeid(CanvasGroup)) continue;
      const auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!group->enabled() || group->IsDestroying()) continue;
      f(*group);
      if (group->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

CanvasGroup::CanvasGroup() { ++gLiveGroups; }
CanvasGroup::~CanvasGroup() { --gLiveGroups; }
int CanvasGroup::LiveCount() { return gLiveGroups.load(std::memory_order_relaxed); }

// Sends no notification: Graphic::drawMultiplier asks for the effective alpha when it is called,
// and no vertices depend on it.
void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }
void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  Changed();
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.f;
  // Groups of 0.5 and 0.8 on the way up give 0.4; if the nearer one is the 0.5 and ignores its
  // parents, the result is 0.5.
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable_; });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts_; });
  return on;
}

// Enabling and disabling also come through here, since either changes the result for everything
// below. With no current canvas system the notice is dropped.
void CanvasGroup::Changed() {
  // Selectables below re-read their interactability and redraw their state.
  if (auto* sys = UiCanvasSystem::Current()) sys->NotifyGroupsChanged(gameObject());
}

// Writes go through the setters, so values from data are clamped and announced like those from
// code.
void CanvasGroup::Fields(FieldTable<CanvasGroup>& t) {
  t.Property<float>(
      "alpha", [](const CanvasGroup& g) { return g.alpha_; }, [](CanvasGroup& g, float v) { g.SetAlpha(v); });
  t.Property<bool>(
      "interactable", [](const CanvasGroup& g) { return g.interactable_; },
      [](CanvasGroup& g, bool v) { g.SetInteractable(v); });
  t.Property<bool>(
      "blocksRaycasts", [](const CanvasGroup& g) { return g.blocksRaycasts_; },
      [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); });
  t.Property<bool>(
      "ignoreParentGroups", [](const CanvasGroup& g) { return g.ignoreParentGroups_; },
      [](CanvasGroup& g, bool v) { g.SetIgnoreParentGroups(v); });
}

}  // namespace eng
