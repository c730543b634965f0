#pragma once
// One pack of the support-pack carousel: a bundle card that fades with its distance from the
// centre and has a tab marker that follows it.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/screens/shop/ProductBundleBase.h"

class SupportPackBase : public ProductBundleBase {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<ImageStateHandle> TabElement;

  static void Fields(eng::FieldTable<SupportPackBase>& t);
  void OnEnable() override;
  void OnDisable() override;

  eng::RectTransform* RectTransform() const;
  eng::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }

  // Whether the pack may be offered now; shows or hides it (and its marker) to match.
  bool CheckShow();
  void ActionRewardIAPComplete() override;
  // The marker's selected state.
  void UpdateVisible(bool selected);
  void UpdateAlpha(float alpha, bool visible);

 private:
  void SetShown(bool shown);
};
