#pragma once
// The main menu's offer buttons. Each decides by its own rule whether it shows, and looks
// again only at its moments: the main menu's set-up, the offer events it listens to, and the
// grant of one of its products. A tap opens the offer's popup.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "data/config/OfferChainPackConfigSO.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class MMOfferPackItem : public eng::Component {
 public:
  IAPCategory iapCategory = IAPCategory::None;
  eng::Ref<eng::Button> button;
  std::vector<IAPCategory> iapCategoryRequiredExtend;
  std::unordered_set<std::string> ProductIDRequired;
  const IAPProduct* ProductInfo = nullptr;

  static void Fields(eng::FieldTable<MMOfferPackItem>& t);
  bool WantsUpdate() const override { return false; }
  // Load-time default: the button on this object when none is set.
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;

  // False (and hidden) once every product of the button is bought; else true, visibility kept.
  virtual bool CheckCanDisplay();
  virtual void InitDataOrigin();
  virtual void OnMainMenuInit();
  // Run by the purchase service once one of the button's products is granted.
  virtual void ActionRewardIAPComplete();
  virtual void SetupOfferPackData(IAPCategory category) {}
  virtual void OnButtonClick() {}
  virtual void ActionRewardIAPCompleteOverride() {}

  bool Shown() const;

 protected:
  void SetShown(bool shown);
  void RegisterProducts();
  void UnregisterProducts();

 private:
  eng::UIEvent<>::Handle clickHandle_ = 0;
  // The ids the grant handler is registered for (one registration each).
  std::unordered_set<std::string> registeredIds_;
};

// The current era's bundle; while the offer chain offers a pack, that pack.
class MMAgeOfferPackItem : public MMOfferPackItem {
 public:
  static void Fields(eng::FieldTable<MMAgeOfferPackItem>& t) { t.Base<MMOfferPackItem>(); }
  void Awake() override;
  void OnMainMenuInit() override;
  void SetupOfferPackData(IAPCategory category) override;
  void OnButtonClick() override;
  void ActionRewardIAPCompleteOverride() override { SetupEraOffer(); }
  // "TimeLine{0}_Era{1}" of the saved position; None when there is no such pack.
  static IAPCategory CurrentEraCategory();
  void SetupEraOffer();
};

// A bundle button shown while its pack's offer rule holds (refreshed with the others by the
// main menu's offer manager).
class MMPackBundleBase : public MMOfferPackItem {
 public:
  static void Fields(eng::FieldTable<MMPackBundleBase>& t) { t.Base<MMOfferPackItem>(); }
  void SetupStarterPackData();
  void SetupOfferPackData(IAPCategory) override { SetupStarterPackData(); }
  void ActionRewardIAPCompleteOverride() override { SetupStarterPackData(); }
};

class MMStarterPackItem : public MMPackBundleBase {
 public:
  static void Fields(eng::FieldTable<MMStarterPackItem>& t) { t.Base<MMPackBundleBase>(); }
  void OnButtonClick() override;
};

class MMOffer1P1Pack : public MMOfferPackItem {
 public:
  // Left empty in the template: the loaded configuration is taken.
  std::shared_ptr<Offer1P1ConfigSO> offer1P1ConfigSO;

  static void Fields(eng::FieldTable<MMOffer1P1Pack>& t);
  void Awake() override;
  bool CheckCanDisplay() override;
  void ActionRewardIAPComplete() override { CheckCanDisplay(); }
  void OnButtonClick() override;
};

class MMOfferSpecialOfferPack : public MMOfferPackItem {
 public:
  std::shared_ptr<SpecialOfferPackConfigSO> specialOfferPackConfigSO;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::GameObject> countdownObject;
  bool isCountingDown = false;

  static void Fields(eng::FieldTable<MMOfferSpecialOfferPack>& t);
  void Awake() override;
  void OnDisable() override { isCountingDown = false; }
  void OnDestroy() override;
  bool CheckCanDisplay() override;
  void ActionRewardIAPComplete() override { CheckCanDisplay(); }
  void OnButtonClick() override;
  void OnItemClaimed(std::int32_t) { CheckCanDisplay(); }

  // "1d 1h", "1h 1m", "1m 1s"; one second or less, the notice title.
  static std::string CountdownText(double seconds);

 private:
  void UpdateCountdownText();
  eng::Task<void> RunCountdown();
};

class MMPetBundleButton : public MMOfferPackItem {
 public:
  static void Fields(eng::FieldTable<MMPetBundleButton>& t) { t.Base<MMOfferPackItem>(); }
  bool CheckCanDisplay() override;
  void OnButtonClick() override;
};

class MMRemoveAdsItem : public MMOfferPackItem {
 public:
  eng::Ref<eng::GameObject> saleTag;

  static void Fields(eng::FieldTable<MMRemoveAdsItem>& t);
  void InitDataOrigin() override;
  bool CheckCanDisplay() override;
  void OnMainMenuInit() override;
  void ActionRewardIAPCompleteOverride() override { ApplyLevelRule(); }
  void OnButtonClick() override;
  void ApplyLevelRule();
};
