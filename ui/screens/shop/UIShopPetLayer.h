#pragma once
// The pet shop: the daily free egg and feed for an ad, the market rows bought with gems and
// the paid offer rows, each with its daily, weekly or monthly limit. Opened from the pet panel.
#include "engine/core/Ref.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"

class UIShopPetLayer : public LayerBase {
 public:
  eng::Ref<eng::ScrollRect> scrollRect;
  // Raised after the layer was shown or closed; the rows refresh on the show. Class-wide:
  // registrations belong to the rows and end with them.
  static inline ActionSealed<> OnShowLayerAsync;
  static inline ActionSealed<> OnCloseLayerAsync;

  // Moves the content back to the top and settles the day's, week's and month's resets.
  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  static void Fields(eng::FieldTable<UIShopPetLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, scrollRect);
  }
};
