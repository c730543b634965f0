/*
 * Connects the row's two buttons to their handlers in Awake and disconnects them in OnDestroy,
 * using the handles that AddListener returned.
 */
#include "ui/screens/passes/BattlePassItem.h"

void BattlePassItem::Awake() {
  if (eng::Button* b = freeButton.Get()) freeHandle_ = b->onClick.AddListener(this, [this] { OnFreeButtonClicked(); });
  if (eng::Button* b = premiumButton.Get())
    premiumHandle_ = b->onClick.AddListener(this, [this] { OnPremiumButtonClicked(); });
}

void BattlePassItem::OnDestroy() {
  if (eng::Button* b = freeButton.Get()) b->onClick.RemoveListener(freeHandle_);
  if (eng::Button* b = premiumButton.Get()) b->onClick.RemoveListener(premiumHandle_);
}

// The co_return makes this a coroutine, as IDataLoader's Task result needs; it finishes without
// reading the record.
eng::Task<void> BattlePassItem::SetupData(std::any) { co_return; }
