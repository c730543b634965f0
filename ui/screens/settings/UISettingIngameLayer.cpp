#include "ui/screens/settings/UISettingIngameLayer.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/settings/SettingLayerCommon.h"

void UISettingIngameLayer::Awake() {
  SettingLayerCommon::HookCloseButtons(this, closeButtons);
  if (eng::Text* t = versionText.Get()) t->SetText(SettingLayerCommon::VersionText(versionDataSO));
  // A player who removed ads before this layer existed never sees the row.
  CheckRemovedAds();
  GameEventBus::OnPurchaseSuccess.Add(this, &UISettingIngameLayer::OnPurchaseSuccess);
}

void UISettingIngameLayer::OnDestroy() {
  GameEventBus::OnPurchaseSuccess.Remove(this, &UISettingIngameLayer::OnPurchaseSuccess);
  // Gone with the scene while open: the run must not stay frozen.
  SetPause(false);
}

void UISettingIngameLayer::SetSwitchStates() {
  if (SettingSoundFxButton* b = m_soundEffectsButton.Get()) b->SetState();
  if (SettingVibrationButton* b = settingVibrationButton.Get()) b->SetState();
}

void UISettingIngameLayer::InitData() {
  LayerBase::InitData();
  // Ads may have been removed in another way meanwhile (a restore of purchases at start).
  CheckRemovedAds();
  SetSwitchStates();
}

void UISettingIngameLayer::CheckRemovedAds() {
  if (DataManager::HadRemoveImperativeAds()) OnPurchasedAds();
}

void UISettingIngameLayer::OnPurchaseSuccess(const IAPProduct*) { CheckRemovedAds(); }

void UISettingIngameLayer::SetPause(bool pause) {
  if (pause == pausing_) return;
  pausing_ = pause;
  eng::Time::SetTimeScale(pause ? 0.f : 1.f);
}

void UISettingIngameLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // The manager has saved 910 as this show's order already; never below it.
  canvas->SetSortingOrder(std::max(canvas->sortingOrder(), kInGameSettingOrder));
  SetPause(true);
  SetSwitchStates();
}

void UISettingIngameLayer::ShowLayerWithoutEvent() {
  LayerBase::ShowLayerWithoutEvent();
  SetPause(true);
}

void UISettingIngameLayer::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  // Hidden under a full-screen group the layer is still open (its order above 0): the run
  // stays paused until the layer closes.
  if (!IsActive()) SetPause(false);
}

void UISettingIngameLayer::OnPurchasedAds() {
  if (ShowRemoveAdsButton* b = removeAdsButton.Get()) b->gameObject()->SetActive(false);
  if (eng::RectTransform* c = content.Get()) c->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, contentHeightBuyAds);
}
