#pragma once
// Swaps a store card to its sale category on the remote-configured sale days. Mode (remote
// "weekend_sale_available"): below 1 off; 1 the sale applies on every sale day; 2 it applies
// on sale days until the player has bought one weekend-sale product this week.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StoreItem;

class IWeekendSaleHandler {
 public:
  virtual ~IWeekendSaleHandler() = default;
  virtual bool IsWeekendSaleAvailable() = 0;
  virtual bool ShouldApplySale() = 0;
  virtual void ApplyWeekendSale() = 0;
  virtual void HandleWeekendSalePurchase() = 0;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

class WeekendSaleHandler : public IWeekendSaleHandler {
 public:
  WeekendSaleHandler(StoreItem* item, eng::Ref<eng::GameObject> saleTag, eng::Ref<eng::GameObject> titleSaleTag);
  ~WeekendSaleHandler() override { Unsubscribe(); }

  // Today's local weekday, Sunday 0 to Saturday 6.
  static int LocalWeekday();

  bool IsWeekendSaleAvailable() override;
  bool ShouldApplySale() override;
  void ApplyWeekendSale() override;
  void HandleWeekendSalePurchase() override;
  void Subscribe() override;
  void Unsubscribe() override;
  bool isSubscribed() const { return isSubscribed_; }

 private:
  eng::Ref<StoreItem> storeItem_;
  eng::Ref<eng::GameObject> saleTag_;
  eng::Ref<eng::GameObject> titleSaleTag_;
  bool isSubscribed_ = false;
};
