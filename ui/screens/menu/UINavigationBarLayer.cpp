/*
 * Keeps the bar's selection in step with the screens and stretches the coming-soon button over the
 * tabs that have none. Selection requests arrive through GameEventBus and set every toggle; a
 * toggle may call back into RefuseTab while that loop runs, so selecting_ and restorePending_
 * delay the way back until it ends. OnLayerInit and OnEnable both place the button anew.
 */
#include "ui/screens/menu/UINavigationBarLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/BottomNavToggle.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void UINavigationBarLayer::Awake() {
  LayerBase::Awake();
  GameEventBus::SetBottomBarTabActive.Add(this, &UINavigationBarLayer::SetBottomBarTabActive);
  UIMainMenuLayer::OnLayerInit.Register(this, &UINavigationBarLayer::PlaceComingSoon);
}

void UINavigationBarLayer::OnDestroy() {
  GameEventBus::SetBottomBarTabActive.Remove(this, &UINavigationBarLayer::SetBottomBarTabActive);
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &UINavigationBarLayer::PlaceComingSoon);
  LayerBase::OnDestroy();
}

void UINavigationBarLayer::OnEnable() {
  if (eng::Button* b = comingSoonButton.Get()) {
    // The hooked button is remembered with its handle, so OnDisable unhooks that same button even
    // if comingSoonButton has been reassigned.
    comingSoonHooked_ = comingSoonButton;
    comingSoonHandle_ = b->onClick.AddListener(this, [this] { OnComingSoonButtonClicked(); });
  }
  PlaceComingSoon();
}

void UINavigationBarLayer::Start() {
  if (MainMenuNotify* badges = MainMenuNotify::Existing()) badges->OnMainMenuInit();
}

void UINavigationBarLayer::OnDisable() {
  if (eng::Button* b = comingSoonHooked_.Get()) b->onClick.RemoveListener(comingSoonHandle_);
  comingSoonHooked_ = {};
  comingSoonHandle_ = 0;
}

// With Home on and a tab without a screen requested, before holds Home and currentTab_ the new
// tab. RefuseTab then only sets restorePending_, and after the loop a second pass selects Home
// with activeEvent false, which opens nothing.
void UINavigationBarLayer::SetBottomBarTabActive(BottomBarTabType tab, bool activeEvent) {
  ++selecting_;
  const BottomBarTabType before = currentTab_;
  currentTab_ = tab;
  for (auto& toggle : bottomBarToggles)
    if (BottomNavToggle* t = toggle.Get()) t->SetIsOnWithoutNotify(t->TabType == tab, activeEvent);
  --selecting_;
  if (selecting_ == 0 && restorePending_) {
    // A tab without a screen was asked for: the selection goes back to where it was.
    restorePending_ = false;
    SetBottomBarTabActive(before, false);
  }
}

void UINavigationBarLayer::RefuseTab(BottomBarTabType) {
  OnComingSoonButtonClicked();
  if (selecting_ > 0) {
    restorePending_ = true;  // restored once the running selection has set every tab
    return;
  }
  // Outside a running selection currentTab_ has not moved to the refused tab, so setting it again
  // puts the toggles right.
  SetBottomBarTabActive(currentTab_, false);
}

void UINavigationBarLayer::PlaceComingSoon() {
  eng::Button* button = comingSoonButton.Get();
  if (!button) return;
  const LayerManager* layers = LayerManager::Instance();
  // The first tab of the trailing run whose screens cannot be shown.
  eng::RectTransform* first = nullptr;
  for (auto it = bottomBarToggles.rbegin(); it != bottomBarToggles.rend(); ++it) {
    BottomNavToggle* t = it->Get();
    // Walks from the last tab backwards and stops at the first showable one. If only the last two
    // of five cannot be shown, first ends on the fourth. A missing toggle or layer manager also
    // ends the walk.
    if (!t || !layers || layers->CanShowLayer(t->ScreenLayer())) break;
    first = dynamic_cast<eng::RectTransform*>(t->transform());
  }
  button->gameObject()->SetActive(first != nullptr);
  auto* rect = dynamic_cast<eng::RectTransform*>(button->transform());
  if (!first || !rect) return;
  // The tabs stand anchored at the bar's left edge; the button runs from the first one to the end.
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With the anchors stretched over the whole parent, the left offset is the first tab's left edge
  // and the zero right offset reaches the parent's end.
  rect->SetOffsetMin({first->offsetMin().x, 0.f});
  rect->SetOffsetMax({0.f, 0.f});
}

void UINavigationBarLayer::OnComingSoonButtonClicked() {
  eng::Log::Info("navigation: coming soon");
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_coming_soon"), "");
}
