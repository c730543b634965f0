/*
 * Shows the player's heart count with its timer, badge and free-ad line, and keeps them current
 * from two sources. HeartSystem's countdown callback drives the timer text and the infinite badge,
 * while the energy event on the bus drives the count, the consume animation and the free-ad line.
 * heartsUnlocked is worked out in InitData and then read by RefreshLock and ShowLayerAsync, so
 * InitData has to run before the layer is shown. RefreshLock also calls UpdateCoolDownHeart, so
 * refreshing the panel touches the timer as well.
 */
#include "ui/screens/currency/UIHeartLayer.h"

#include <charconv>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UI_Utility.h"
#include "ui/screens/currency/ConsumeHeartAnim.h"
#include "ui/screens/currency/HeartFlyAnimator.h"
#include "ui/screens/currency/HeartSystem.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

std::int32_t Hearts() { return DataManager::PlayerData ? DataManager::PlayerData->CurrentEnergy : 0; }

// The number before "/" in the shown count, spaces trimmed; nothing when unreadable.
std::optional<std::int32_t> ShownHearts(const std::string& shown) {
  std::string_view s(shown);
  // Without a slash the whole text is kept, since find then returns npos. Spaces must go because
  // from_chars does not skip leading ones: "4 / 5" becomes "4 " and then "4".
  s = s.substr(0, s.find('/'));
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Checking the end pointer rejects partial reads: "12a" parses as 12 but stops at the letter.
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

void UIHeartLayer::Fields(eng::FieldTable<UIHeartLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, currentHeartText, cooldownText, remainAdsText, cooldownGO, addHeartButton, addHeartGO, configSO,
                 remainAdsGO, heartAmountGO, infiniteHeartGO, canvasPanel, consumeHeartAnim);
}

// OnEnergyChange reads the previous count back out of this text through ShownHearts, so the
// current count must stay a plain number in front of the slash.
std::string UIHeartLayer::CountText() {
  const auto& p = DataManager::PlayerData;
  return p ? fmt::format("{} / {}", p->CurrentEnergy, p->MaxEnergy) : std::string("0 / 0");
}

void UIHeartLayer::Awake() {
  if (addHeartButton) clickListener_ = addHeartButton->onClick.AddListener(this, [this] { OnAddHeartClicked(); });
  HeartSystem::OnHeartCoolDownAction.Register(this, &UIHeartLayer::OnCountdown);
  GameEventBus::OnEnergyDataChange.Add(this, &UIHeartLayer::OnEnergyChange);
}

// Both events are static and outlive the layer; a registration left behind would call into a
// destroyed object.
void UIHeartLayer::OnDestroy() {
  if (addHeartButton) addHeartButton->onClick.RemoveListener(clickListener_);
  HeartSystem::OnHeartCoolDownAction.UnRegister(this, &UIHeartLayer::OnCountdown);
  GameEventBus::OnEnergyDataChange.Remove(this, &UIHeartLayer::OnEnergyChange);
}

void UIHeartLayer::Start() {
  if (HeartSystem* hearts = HeartSystem::Instance()) hearts->UpdateCoolDownHeart();
  RefreshLock();
  RefreshFreeAds();
}

void UIHeartLayer::InitData() {
  LayerBase::InitData();
  if (currentHeartText) currentHeartText->SetText(CountText());
  HeartSystem* hearts = HeartSystem::Instance();
  // Without a HeartSystem the hearts count as locked, and RefreshLock then hides the panel.
  heartsUnlocked = hearts && !hearts->IsLockHeartSystem();
  RefreshLock();
}

void UIHeartLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // A heart flight raises the counter and shows it; it restores what is written here.
  if (canvas) HeartFlyAnimator::SavedSortingOrder = canvas->sortingOrder();
  // Follows the lock state from InitData, so a locked counter goes back to invisible after a
  // flight.
  HeartFlyAnimator::SavedAlpha = heartsUnlocked ? 1.f : 0.f;
}

void UIHeartLayer::RefreshLock() {
  if (canvasPanel) UI_Utility::SetActive(canvasPanel.Get(), heartsUnlocked);
  if (HeartSystem* hearts = HeartSystem::Instance()) hearts->UpdateCoolDownHeart();
}

void UIHeartLayer::OnCountdown(const std::string& text, bool isInfinite) {
  Show(heartAmountGO, !isInfinite);
  Show(infiniteHeartGO, isInfinite);
  // With one heart or more the timer is hidden and its text left as it was; the text is written
  // only when no heart is left.
  if (Hearts() > 0) {
    Show(cooldownGO, false);
    return;
  }
  Show(cooldownGO, true);
  if (cooldownText) cooldownText->SetText(text);
}

void UIHeartLayer::RefreshFreeAds() {
  // The fallback is looked up on each refresh and not stored in configSO. With no table at all the
  // limit is 0, so a used count of 0 already hides the line.
  std::shared_ptr<FreeEnergyConfigSO> config =
      configSO ? configSO : eng::World::Current().Service<ConfigService>().FirstLoaded<FreeEnergyConfigSO>();
  const std::int32_t limit = config ? config->AdsLimitPerDay : 0;
  const std::int32_t used = DataManager::PlayerData ? DataManager::PlayerData->AdsFreeEnergyCount : 0;
  // A limit of 5 with 2 used shows 3; at 5 used the line is hidden. The subtraction is done in 64
  // bits so that extreme counts cannot overflow.
  Show(remainAdsGO, used < limit);
  if (remainAdsText) remainAdsText->SetText(fmt::format("{}", static_cast<std::int64_t>(limit) - used));
}

void UIHeartLayer::OnEnergyChange() {
  const std::int32_t now = Hearts();
  // The text on screen serves as the record of the previous count, so it must be read before
  // SetText below replaces it. With "5 / 5" showing and 4 hearts now held, the animation plays; a
  // gain or an equal count stops it. Unreadable text falls back to the present count and so never
  // plays it.
  const std::int32_t shown =
      currentHeartText ? ShownHearts(currentHeartText->text()).value_or(now) : now;
  if (consumeHeartAnim) {
    if (now < shown)
      consumeHeartAnim->PlayAnim();
    else
      consumeHeartAnim->StopAnim();
  }
  if (currentHeartText) currentHeartText->SetText(CountText());
  RefreshFreeAds();
  RefreshLock();
  if (HeartSystem* hearts = HeartSystem::Instance()) hearts->UpdateCoolDownHeart();
}

void UIHeartLayer::OnAddHeartClicked() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  const auto showing = layers->GetShowingLayerTypes();
  // Nothing opens while the shop or the refill popup is showing, so repeated clicks do not stack
  // popups.
  if (showing.count(LayerType::ShopLayer) || showing.count(LayerType::PopupRefillHeartLayer)) return;
  PopupRefillHeartData data;
  data.Placement = GameStateManager::Current() == GameState::MainMenu ? PopupRefillHeartPlacement::TOPBAR_MENU
                                                                       : PopupRefillHeartPlacement::TOPBAR_INGAME;
  layers->ShowPopupRefillHeartLayer(std::move(data));
}
