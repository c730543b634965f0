/*
 * Adjusts a rectangle when the ad manager reports the banner shown or hidden. Awake records the
 * base position and height, subscribes to both events and then applies the present situation once,
 * since a banner may already be up. The handlers write values computed from that recorded base,
 * and OnDestroy removes both subscriptions.
 */
#include "ui/framework/UIAdsBannerResize.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldCodecs.h"
#include "services/ads/AdsManager.h"

void UIAdsBannerResize::Fields(eng::FieldTable<UIAdsBannerResize>& t) {
  ENG_FIELD_LIST(t, targetToAdjust, moveMode, moveUpPercent, referenceScreenHeight);
}

void UIAdsBannerResize::OnValidate() {
  if (!targetToAdjust) targetToAdjust = dynamic_cast<eng::RectTransform*>(transform());
}

void UIAdsBannerResize::Awake() {
  OnValidate();
  if (eng::RectTransform* t = targetToAdjust.Get()) {
    // Read before either handler can run: a base taken from a moved rectangle would already
    // contain the shift.
    baseY_ = t->anchoredPosition().y;
    baseHeight_ = t->sizeDelta().y;
  }
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (ads == nullptr) return;
  // The ad manager raises these on the main thread; the handlers hold this component by its
  // life token, so a raise queued before its destruction does nothing.
  eng::LifeToken life = Lifetime();
  showedId_ = ads->OnBannerAdShowed.Add([this, life] {
    if (!life.expired()) OnBannerShow();
  });
  hideId_ = ads->OnBannerAdHide.Add([this, life] {
    if (!life.expired()) OnBannerHidden();
  });
  // A player who has removed ads gets the base layout here even if the manager still reports a
  // banner.
  if (DataManager::HadRemoveImperativeAds() || !ads->IsBannerShowing()) OnBannerHidden();
  else OnBannerShow();
}

void UIAdsBannerResize::OnDestroy() {
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Current()) {
    ads->OnBannerAdShowed.Remove(showedId_);
    ads->OnBannerAdHide.Remove(hideId_);
  }
}

float UIAdsBannerResize::BannerHeightInReference() const {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Current();
  const float screen = static_cast<float>(std::max(1, eng::Screen::height()));
  const float h = ads ? ads->GetBannerHeight() : 0.f;
  // The scale is kept within 0.8 to 1.5. With a reference of 1920, a screen 960 high gives 2, cut
  // to 1.5, so a banner of 100 counts as 150.
  return h * std::clamp(referenceScreenHeight / screen, 0.8f, 1.5f);
}

void UIAdsBannerResize::OnBannerShow() {
  eng::RectTransform* t = targetToAdjust.Get();
  if (t == nullptr) return;
  const float h = BannerHeightInReference();
  const eng::Vector2 pos = t->anchoredPosition();
  switch (moveMode) {
    case MoveMode::ShiftUp: t->SetAnchoredPosition({pos.x, baseY_ + h}); break;
    case MoveMode::ResizeBottom: t->SetSizeDelta({t->sizeDelta().x, baseHeight_ - h}); break;
    // The percentage is a share of the banner's height: base 20, banner 150 and 50 percent give
    // 95.
    case MoveMode::ShiftUpByPercent: t->SetAnchoredPosition({pos.x, baseY_ + h * moveUpPercent / 100.f}); break;
  }
}

void UIAdsBannerResize::OnBannerHidden() {
  eng::RectTransform* t = targetToAdjust.Get();
  if (t == nullptr) return;
  if (moveMode == MoveMode::ResizeBottom) t->SetSizeDelta({t->sizeDelta().x, baseHeight_});
  else t->SetAnchoredPosition({t->anchoredPosition().x, baseY_});
}
