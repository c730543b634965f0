/*
 * Draws a gem-priced pack row and buys the pack on a click. SetupUI writes the price and reward,
 * then hands over to RefreshCount for the part that changes with purchases. Buy leaves the redraw
 * to the purchase event, which OnPurchased filters by category, so the row also follows purchases
 * it did not start.
 */
#include "ui/screens/shop/UIPetMarketElement.h"

#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/shop/UIShopPetLayer.h"

namespace {

const PetShopPackData* PackOf(PetShopCategory category) {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->PetShopConfigSO ? holder->PetShopConfigSO->GetPackData(category) : nullptr;
}

}  // namespace

void UIPetMarketElement::Awake() {
  if (eng::Button* b = btnBuy.Get()) clickHandle_ = b->onClick.AddListener(this, [this] { OnBuyClicked(); });
  UIShopPetLayer::OnShowLayerAsync.Register(this, &UIPetMarketElement::SetupUI);
  GameEventBus::OnPetShopPurchaseSuccess.Add(this, &UIPetMarketElement::OnPurchased);
}

void UIPetMarketElement::OnDestroy() {
  UIShopPetLayer::OnShowLayerAsync.UnRegister(this, &UIPetMarketElement::SetupUI);
  GameEventBus::OnPetShopPurchaseSuccess.Remove(this, &UIPetMarketElement::OnPurchased);
  if (eng::Button* b = btnBuy.Get()) b->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}

// A missing configuration leaves the row as it is, while a configuration without this category
// hides it.
void UIPetMarketElement::SetupUI() {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->PetShopConfigSO) return;
  packData = PackOf(category);
  if (!packData) {
    gameObject()->SetActive(false);
    return;
  }
  if (eng::Text* price = txtPrice.Get())
    price->SetText("<sprite name=\"gem\"> " + eng::TextFormat::Integer(packData->Price.Gem, "N0"));
  // Only the first reward item is shown. A quantity of 25 at a multiplier of 1.5 gives 37.5, shown
  // as 38.
  if (eng::Text* reward = rewardTxt.Get()) {
    const std::int32_t quantity = packData->RewardItems.empty() ? 0 : packData->RewardItems.front().Quantity;
    const float m = DataManager::GetPetShopRewardMultiplier(category);
    reward->SetText(eng::TextFormat::Number(std::ceil(static_cast<double>(m) * quantity), "N0"));
  }
  RefreshCount();
}

// Looks the pack up itself because a purchase event can reach it without SetupUI running before
// it. With a maximum of 5 and 2 bought the text is 3/5: what is left, not what was bought.
void UIPetMarketElement::RefreshCount() {
  packData = PackOf(category);
  if (!packData) return;
  const std::int32_t bought = DataManager::GetPetShopPurchaseAmount(category);
  const std::int32_t max = packData->MaxPurchaseAmount;
  if (eng::Text* count = txtPurchaseCount.Get()) count->SetText(eng::TextFormat::Composite("{0}/{1}", {max - bought, max}));
  if (eng::Button* b = btnBuy.Get()) b->SetInteractable(bought < max);
  if (eng::GameObject* overlay = soldOutOverlay.Get()) overlay->SetActive(bought >= max);
}

void UIPetMarketElement::OnPurchased(PetShopCategory bought) {
  if (bought == category) RefreshCount();
}

void UIPetMarketElement::OnBuyClicked() { eng::StartTask(this, Buy()); }

eng::Task<void> UIPetMarketElement::Buy() {
  // Copied before the wait, so the log names the pack that was asked for even if the field changes
  // meanwhile.
  const PetShopCategory bought = category;
  auto purchase = DataManager::BuyPetShopPack(bought);
  const bool ok = co_await purchase;
  if (ok) eng::Log::Info("Pet shop: bought {}", eng::EnumName(bought));
}
