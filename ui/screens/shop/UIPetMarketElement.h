#pragma once
// A market row of the pet shop: a pack of eggs or feed bought with gems, up to its limit per
// day, week or month.
#include "data/config/PetShopConfigSO.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class UIPetMarketElement : public eng::Component {
 public:
  PetShopCategory category = PetShopCategory::None;
  eng::Ref<eng::Text> txtPrice;
  eng::Ref<eng::Text> rewardTxt;
  eng::Ref<eng::Text> txtPurchaseCount;
  eng::Ref<eng::Button> btnBuy;
  eng::Ref<eng::GameObject> soldOutOverlay;
  // The row's pack, looked up again at every set-up (content updates replace the table).
  const PetShopPackData* packData = nullptr;

  void Awake() override;
  void OnEnable() override { SetupUI(); }
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupUI();
  void RefreshCount();
  void OnBuyClicked();

  static void Fields(eng::FieldTable<UIPetMarketElement>& t) {
    ENG_FIELD_LIST(t, category, txtPrice, rewardTxt, txtPurchaseCount, btnBuy, soldOutOverlay);
  }

 private:
  void OnPurchased(PetShopCategory bought);
  eng::Task<void> Buy();
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
