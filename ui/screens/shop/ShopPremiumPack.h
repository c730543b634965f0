/*
 * Holds components that refresh on events instead of each frame: the detail views and the hearts
 * switch return false from WantsUpdate and redo their content when the shop opens, with the ticket
 * rows filled by their parent view. The card and the popup remember the sale or required product
 * ids they bound, so those bindings can be released without asking the catalogue again. Object
 * references may be left unset; the methods test them before use.
 */
#pragma once
// The shop's long-running products: premium energy, gems and tickets. The card sells one and
// stays after a purchase (premium energy can be renewed); the detail views explain what each
// gives; HeartRelativePack shows an object only once the energy hearts are in play.
#include <optional>
#include <vector>

#include "data/config/IAPPackRequirement.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/shop/ProductBundleBase.h"

class ShopPremiumPack : public ProductBundleBase {
 public:
  std::int32_t activeDurationInDays = 30;

  static void Fields(eng::FieldTable<ShopPremiumPack>& t);
  void Awake() override;
  void OnDestroy() override;

  void InitData() override;
  void SetupData() override;
  void RegisterPurchaseCallback();
  void ActionRewardIAPComplete() override;
  // Empty on purpose of the override: the ProductBundleBase reaction to the shop opening doesn't
  // run for this card.
  void OnShopInit() override {}
  void UnregisterEvent();

 private:
  // Id of the sale product whose reward callback is bound, empty when there is none. Being a copy,
  // it still names the right binding after the card has moved to another product.
  std::string boundSaleId_;
  // True only while StoreItem::Awake runs; SetupData does nothing meanwhile.
  bool deferSetup_ = false;
};

class EnergyPremiumContent : public eng::Component {
 public:
  IAPCategory category = IAPCategory::EnergyPremiumSub;
  eng::Ref<eng::Text> content1, content2, content3, activeStateText;
  eng::Ref<eng::GameObject> renewObject;
  // Not owned. Set by the first successful lookup in SetupContent and not looked up again.
  const IAPProduct* cachedProduct = nullptr;

  static void Fields(eng::FieldTable<EnergyPremiumContent>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void SetupContent();
};

class GemPremiumContent : public eng::Component {
 public:
  eng::Ref<eng::Text> content1, content2, content3;

  static void Fields(eng::FieldTable<GemPremiumContent>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void SetupContent();
};

class MaxDailyTicketContent : public eng::Component {
 public:
  eng::Ref<eng::Text> oldTicketNumText;
  eng::Ref<eng::Image> oldTicketIcon;
  eng::Ref<eng::Text> newTicketNumText;
  eng::Ref<eng::Image> newTicketIcon;

  static void Fields(eng::FieldTable<MaxDailyTicketContent>& t);
  bool WantsUpdate() const override { return false; }
  // `icon` may be null, in which case both images are cleared.
  void SetUpData(std::int32_t oldCap, std::int32_t newCap, const AssetAddress* icon);
};

class TicketPremiumContent : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> ticketPremiumContent;
  eng::Ref<eng::RectTransform> ticketPremiumContentRectTransform;
  eng::Ref<MaxDailyTicketContent> maxDailyTicketContentTemplate;
  eng::Ref<eng::Text> coinGainWhenBuyText, oldCountDowntimeText, newCountDowntimeText;
  // Rows created so far; the one at index n is refilled for the n-th ticket type on later
  // openings.
  std::vector<eng::Ref<MaxDailyTicketContent>> ticketCapRows;

  static void Fields(eng::FieldTable<TicketPremiumContent>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  void SetupData();
};

class HeartRelativePack : public eng::Component {
 public:
  static void Fields(eng::FieldTable<HeartRelativePack>&) {}
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;
  void UpdateUnlock();
};

// The premium offer of the main menu's popup queue: stays open until every required pack is
// bought.
class UIPopupPremiumOfferPack : public LayerBase {
 public:
  IAPPackRequirement packRequirement;

  static void Fields(eng::FieldTable<UIPopupPremiumOfferPack>& t);
  void Start() override;
  void OnDestroy() override;
  void InitData() override;
  void CloseLayerAsync(bool force) override;
  void OnRequiredPackGranted();

 private:
  void Unbind();
  // Ids registered with PurchaseManager by InitData; Unbind walks this list and empties it.
  std::vector<std::string> bound_;
};
