#include "ui/screens/settings/UISettingIngameLayer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/settings/SettingLayerCommon.h"

void UISettingIngameLayer::Awake() {
  SettingLayerCommon::HookCloseButtons(this, closeButtons);
  if (eng::Text* t = versionText.Get()) t->SetText(SettingLayerCommon::VersionText(versionDataSO));
}

void UISettingIngameLayer::OnDestroy() {
  // Gone with the scene while open: the run must not stay frozen.
  SetPause(false);
}

void UISettingIngameLayer::SetSwitchStates() {
  if (SettingSoundFxButton* b = m_soundEffectsButton.Get()) b->SetState();
  if (SettingVibrationButton* b = settingVibrationButton.Get()) b->SetState();
}

void UISettingIngameLayer::InitData() {
  LayerBase::InitData();
  SetSwitchStates();
}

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
  if (eng::RectTransform* c = content.Get()) c->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, contentHeightBuyAds);
}
