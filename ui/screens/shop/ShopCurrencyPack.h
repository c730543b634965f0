#pragma once
// The paid cards that sell a fixed amount of one currency: gems, energy, skip-ads passes and
// challenge tokens. Each shows its product's amount of its own reward kind and reacts to the
// weekend sale.
#include <vector>

#include "data/config/ConfigField.h"
#include "data/records/RewardType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/shop/StoreItem.h"

class ShopCurrencyPack : public StoreItem {
 public:
  static void Fields(eng::FieldTable<ShopCurrencyPack>& t) { t.Base<StoreItem>(); }
  void SetupData() override;
  void OnWeekendSalePurchaseComplete() override;
  void OnDestroy() override;
  // Binds the week's sale purchase when the shown product is the sale product (mode 2).
  void RegisterPurchaseCallback();

 protected:
  virtual RewardType AmountKind() const = 0;
  virtual eng::Text* AmountText() const = 0;
};

class ShopGemPack : public ShopCurrencyPack {
 public:
  eng::Ref<eng::Text> gemAmountTxt;
  static void Fields(eng::FieldTable<ShopGemPack>& t) {
    t.Base<ShopCurrencyPack>();
    ENG_FIELD_LIST(t, gemAmountTxt);
  }

 protected:
  RewardType AmountKind() const override { return RewardType::Gem; }
  eng::Text* AmountText() const override { return gemAmountTxt.Get(); }
};

class ShopEnergyPack : public ShopCurrencyPack {
 public:
  eng::Ref<eng::Text> energyAmountTxt;
  static void Fields(eng::FieldTable<ShopEnergyPack>& t) {
    t.Base<ShopCurrencyPack>();
    ENG_FIELD_LIST(t, energyAmountTxt);
  }

 protected:
  RewardType AmountKind() const override { return RewardType::Energy; }
  eng::Text* AmountText() const override { return energyAmountTxt.Get(); }
};

class ShopSkipAdsPack : public ShopCurrencyPack {
 public:
  eng::Ref<eng::Text> skipAdsAmountTxt;
  static void Fields(eng::FieldTable<ShopSkipAdsPack>& t) {
    t.Base<ShopCurrencyPack>();
    ENG_FIELD_LIST(t, skipAdsAmountTxt);
  }

 protected:
  RewardType AmountKind() const override { return RewardType::SkipAds; }
  eng::Text* AmountText() const override { return skipAdsAmountTxt.Get(); }
};

class ShopChallengeTokenPack : public ShopCurrencyPack {
 public:
  eng::Ref<eng::Text> tokenAmountTxt;
  static void Fields(eng::FieldTable<ShopChallengeTokenPack>& t) {
    t.Base<ShopCurrencyPack>();
    ENG_FIELD_LIST(t, tokenAmountTxt);
  }

 protected:
  RewardType AmountKind() const override { return RewardType::ChallengeToken; }
  eng::Text* AmountText() const override { return tokenAmountTxt.Get(); }
};

// One ticket row of a ticket pack: the ticket's icon and how many.
class ShopTicketRewardItem : public eng::Component {
 public:
  eng::Ref<eng::Image> ticketIcon;
  eng::Ref<eng::Text> quantityTxt;
  static void Fields(eng::FieldTable<ShopTicketRewardItem>& t) { ENG_FIELD_LIST(t, ticketIcon, quantityTxt); }
  bool WantsUpdate() const override { return false; }
  void Setup(const AssetAddress& icon, std::int32_t quantity);
};

// A bundle of challenge tickets: one row per ticket reward, built once from a row kept inactive
// in the card.
class ShopTicketPack : public ShopCurrencyPack {
 public:
  eng::Ref<ShopTicketRewardItem> ticketRewardItemTemplate;
  eng::Ref<eng::RectTransform> ticketRewardContainer;
  std::vector<eng::Ref<ShopTicketRewardItem>> ticketRows;
  std::int32_t activeRowCount = 0;
  bool rowsSpawned = false;

  static void Fields(eng::FieldTable<ShopTicketPack>& t) {
    t.Base<ShopCurrencyPack>();
    ENG_FIELD_LIST(t, ticketRewardItemTemplate, ticketRewardContainer);
  }
  void SetupData() override;
  void OnDestroy() override;
  void SpawnTicketDisplays();
  void UpdateSaleRate();
  ShopTicketRewardItem* GetOrCreateItem(std::size_t index);

 protected:
  RewardType AmountKind() const override { return RewardType::Ticket; }
  eng::Text* AmountText() const override { return nullptr; }
};
