#pragma once
// The energy jar: fills by one each time a level starts from the main menu. The popup shows
// how full it is and, once full, sells its contents; after the purchase it closes itself and
// the group below it.
#include "data/config/IAPProductSO.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "ui/framework/LayerBase.h"

class UIPopupEnergyJar : public LayerBase {
 public:
  IAPCategory iapCategory = IAPCategory::EnergyJarPack;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> fullDescriptionTxt;
  eng::Ref<eng::Text> needMoreTxt;
  eng::Ref<eng::Text> receiveNowTxt;
  eng::Ref<eng::Button> buyButton;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> currentValueText;
  eng::Ref<eng::Text> maxEnergyText;
  eng::Ref<eng::GameObject> maxEnergyObject;
  eng::Ref<eng::Image> dim;
  const IAPProduct* jarProduct = nullptr;

  static void Fields(eng::FieldTable<UIPopupEnergyJar>& t);
  void Start() override;
  void OnDestroy() override;

  void InitData() override;
  void OnBuyButtonClicked();
  // Run by the purchase service once the jar is granted.
  void ActionRewardIAPComplete();
  eng::Task<void> OnPurchaseComplete();

 private:
  void Unbind();
  std::string boundProductId_;
  eng::UIEvent<>::Handle buyHandle_ = 0;
};
