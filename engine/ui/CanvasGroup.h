#pragma once
// Alpha, interactability and ray blocking for a whole subtree. Effective values multiply
// (alpha) or combine (both flags must hold) over the groups above, up to a group that
// ignores its parents.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace eng {

class CanvasGroup final : public Component, public ICanvasRaycastFilter {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  bool WantsUpdate() const override { return false; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  bool IsRaycastLocationValid(const Vector2&, const Camera*) const override { return blocksRaycasts_; }

  // Effective values at a node: every enabled group on it and above, up to one that
  // ignores its parents.
  static float EffectiveAlpha(const GameObject* go);
  static bool EffectiveInteractable(const GameObject* go);
  static bool EffectiveBlocksRaycasts(const GameObject* go);
  // Groups alive in the process: with none, every graphic's group alpha is 1 without a walk.
  static int LiveCount();

  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

  static void Fields(FieldTable<CanvasGroup>& t);

 private:
  void Changed();
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
