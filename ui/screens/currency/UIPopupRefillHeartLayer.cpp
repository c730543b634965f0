/*
 * Runs the heart refill popup, keeping its display in step with the player's energy and Cash.
 * Awake hooks the buttons, the cooldown countdown and the two data-change events, and OnDestroy
 * undoes those hooks. InitData chooses the title once per opening, while Refresh redraws the
 * count, the price and the visible parts on opening and on later changes. Both ways to get a heart
 * change the energy through DataManager and then close the top layer group.
 */
#include "ui/screens/currency/UIPopupRefillHeartLayer.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/HeartSystem.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Missing player data reads as 0 hearts, so InitData then shows the out-of-energy title.
std::int32_t Hearts() { return DataManager::PlayerData ? DataManager::PlayerData->CurrentEnergy : 0; }

std::int32_t Cash() {
  const auto& p = DataManager::PlayerData;
  return p && p->Currency ? p->Currency->Cash : 0;
}

void CloseTopGroup() {
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
}

}  // namespace

void UIPopupRefillHeartLayer::Fields(eng::FieldTable<UIPopupRefillHeartLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, heartConfig, titleText, heartCountText, timeRecoverText, goldCostText, goldButton, watchAdButton,
                 heartAmountGO, infiniteHeartGO, continueButton, buttonsGO, textFullHeartGO, timeRecoverGO,
                 textNextLiveGO, closeButtons);
}

void UIPopupRefillHeartLayer::Awake() {
  if (heartCountText) heartCountText->SetText(std::to_string(Hearts()));
  // The button is stored with its listener handle because OnDestroy needs both to remove exactly
  // this listener. Unset buttons are skipped, so a layout may leave them out.
  auto add = [this](const eng::Ref<eng::Button>& b, void (UIPopupRefillHeartLayer::*handler)()) {
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this, handler] { (this->*handler)(); }));
  };
  add(goldButton, &UIPopupRefillHeartLayer::OnBuyWithCashClicked);
  add(watchAdButton, &UIPopupRefillHeartLayer::OnWatchAdClicked);
  for (auto& b : closeButtons)
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [] { CloseTopGroup(); }));
  HeartSystem::OnHeartCoolDownAction.Register(this, &UIPopupRefillHeartLayer::OnCountdown);
  GameEventBus::OnEnergyDataChange.Add(this, &UIPopupRefillHeartLayer::Refresh);
  GameEventBus::OnCashChange.Add(this, &UIPopupRefillHeartLayer::Refresh);
}

void UIPopupRefillHeartLayer::OnDestroy() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
  HeartSystem::OnHeartCoolDownAction.UnRegister(this, &UIPopupRefillHeartLayer::OnCountdown);
  GameEventBus::OnEnergyDataChange.Remove(this, &UIPopupRefillHeartLayer::Refresh);
  GameEventBus::OnCashChange.Remove(this, &UIPopupRefillHeartLayer::Refresh);
}

std::shared_ptr<HeartConfigSO> UIPopupRefillHeartLayer::Config() const {
  if (heartConfig) return heartConfig;
  return HeartSystem::LoadedHeartConfig();
}

// Falls back in steps: the popup's own config, then the loaded one, then the default value of
// GoldRefill. A price therefore exists even before a config is loaded.
std::int32_t UIPopupRefillHeartLayer::Price() const {
  auto config = Config();
  return config ? config->GoldRefill : HeartConfigSO{}.GoldRefill;
}

void UIPopupRefillHeartLayer::InitData(PopupRefillHeartData data) {
  LayerBase::InitData();
  layerData = std::move(data);
  const auto& p = DataManager::PlayerData;
  // The full title is the default and the checks narrow it down. With a maximum of 5, 0 hearts
  // gives the out title, 3 gives refill, and 5 or 6 gives full.
  const char* key = "ui_mainmenu_full_energy";
  if (Hearts() == 0)
    key = "ui_mainmenu_out_energy";
  else if (p && p->CurrentEnergy < p->MaxEnergy)
    key = "ui_mainmenu_refill";
  if (titleText) titleText->SetText(TextUtility::GetI2(key));
  Refresh();
}

void UIPopupRefillHeartLayer::Refresh() {
  if (heartCountText) heartCountText->SetText(std::to_string(Hearts()));
  if (goldCostText) goldCostText->SetText(eng::TextFormat::Integer(Price(), "N0"));
  HeartSystem* hearts = HeartSystem::Instance();
  // Without a HeartSystem both flags are false, so the popup looks like the ordinary, not full
  // state.
  const bool full = hearts && hearts->IsHeartFull();
  const bool inf = hearts && hearts->IsInfiniteHeart();
  // Infinite hearts win over full: the buy buttons and the amount give way to the infinite mark
  // and the continue button. The timer object stays on in that state, since it also shows the
  // infinite countdown, and goes off only for full, finite hearts.
  Show(buttonsGO, !inf);
  Show(infiniteHeartGO, inf);
  if (continueButton) continueButton->gameObject()->SetActive(inf);
  Show(heartAmountGO, !inf);
  Show(textFullHeartGO, full && !inf);
  Show(timeRecoverGO, inf || !full);
  Show(textNextLiveGO, !full && !inf);
  // Evaluated again here because a Cash change can move the player across the price.
  if (goldButton) goldButton->SetInteractable(CanBuyWithCash());
}

// With a price of 100, 250 Cash passes at once, while 40 Cash passes only if the shop layer can be
// shown.
bool UIPopupRefillHeartLayer::CanBuyWithCash() const {
  if (Cash() >= Price()) return true;
  // Short of Cash the button leads to the shop, and only once the shop exists.
  LayerManager* layers = LayerManager::Instance();
  return layers != nullptr && layers->CanShowLayer(LayerType::ShopLayer);
}

void UIPopupRefillHeartLayer::OnCountdown(const std::string& text, bool) {
  if (timeRecoverText) timeRecoverText->SetText(text);
}

void UIPopupRefillHeartLayer::OnWatchAdClicked() {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (!ads) return;
  // An ad that cannot be shown is the ad manager's to explain; the popup stays open.
  ads->TryRequestShowRewardedVideo(
      AdPlacement,
      [] {
        // The reward callback captures nothing from the popup, so it still works if the popup was
        // destroyed while the ad was running.
        DataManager::ChangeEnergy(1, true, true);
        CloseTopGroup();
      },
      nullptr);
}

void UIPopupRefillHeartLayer::OnBuyWithCashClicked() {
  // Read once, so the amount compared with the player's Cash is the amount charged.
  const std::int32_t price = Price();
  LayerManager* layers = LayerManager::Instance();
  // Too little Cash never reaches the purchase below: the click opens the shop if it can be shown,
  // otherwise it does nothing. This branch does not close the popup itself.
  if (Cash() < price) {
    if (layers && CanBuyWithCash()) layers->ShowShopInGameLayer();
    return;
  }
  DataManager::ChangeCash(-price, true, true);
  DataManager::ChangeEnergy(1, true, true);
  CloseTopGroup();
}
