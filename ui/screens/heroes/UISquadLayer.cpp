/*
 * Switches the squad screen between its hero and pet panels. InitData sets the toggles and panels
 * directly from the layer data, while later changes arrive through the toggle listeners, which
 * call ShowHeroPanel and ShowPetPanel. Those two also run the hooks given to SetPanelActions, and
 * showing or closing the layer raises the shared events.
 */
#include "ui/screens/heroes/UISquadLayer.h"

#include "engine/async/StartTask.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/PanelBase.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/heroes/HeroScreenState.h"
#include "ui/screens/heroes/UIHeroPanel.h"

// The event belongs to HeroScreenState, not to a layer instance, so subscribers need no reference
// to the screen.
ActionSealed<>& UISquadLayer::OnShowLayerAsync() { return HeroScreenState::Get().OnSquadShowLayerAsync; }
ActionSealed<>& UISquadLayer::OnCloseLayerAsync() { return HeroScreenState::Get().OnSquadCloseLayerAsync; }

void UISquadLayer::Fields(eng::FieldTable<UISquadLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, lockElement, heroToggle, petToggle, uiHeroPanel, uiPetPanel);
}

void UISquadLayer::Awake() {
  if (heroToggle) heroHandle_ = heroToggle->OnValueChanged.AddListener(this, [this](bool on) { ShowHeroPanel(on); });
  if (petToggle) petHandle_ = petToggle->OnValueChanged.AddListener(this, [this](bool on) { ShowPetPanel(on); });
  subscribed_ = true;
}

void UISquadLayer::OnDestroy() {
  if (!subscribed_) return;
  if (heroToggle) heroToggle->OnValueChanged.RemoveListener(heroHandle_);
  if (petToggle) petToggle->OnValueChanged.RemoveListener(petHandle_);
  subscribed_ = false;
}

// Replaces both hooks. Either may be empty, and they run only when a toggle turns on, not when
// InitData selects a panel.
void UISquadLayer::SetPanelActions(std::function<void()> onShowPetPanel_, std::function<void()> onShowHeroPanel_) {
  onShowPetPanel = std::move(onShowPetPanel_);
  onShowHeroPanel = std::move(onShowHeroPanel_);
}

void UISquadLayer::InitData(ShowSquadLayerData data) {
  LayerBase::InitData();
  if (UIFunctionLockElement* lock = lockElement.Get()) lock->UpdateLock();
  // Any index other than 0 or 1 leaves both toggles off and both panels hidden.
  const bool hero = data.PanelIndex == 0;
  const bool pet = data.PanelIndex == 1;
  // Set without notifying, because the listener would call ShowHeroPanel, which passes -1 in place
  // of the requested ItemID and also runs the hook.
  if (heroToggle) heroToggle->SetIsOnWithoutNotify(hero);
  if (petToggle) petToggle->SetIsOnWithoutNotify(pet);
  if (UIHeroPanel* panel = uiHeroPanel.Get()) panel->SetActive(hero, data.ItemID);
  if (PanelBase* panel = uiPetPanel.Get()) panel->SetActive(pet);
}

void UISquadLayer::ShowHeroPanel(bool on) {
  // A toggle change carries no item, so -1 stands in for the id; it matches no request from
  // InitData's data.
  if (UIHeroPanel* panel = uiHeroPanel.Get()) panel->SetActive(on, -1);
  if (on && onShowHeroPanel) onShowHeroPanel();
}

void UISquadLayer::ShowPetPanel(bool on) {
  if (PanelBase* panel = uiPetPanel.Get()) panel->SetActive(on);
  // The panel is already active when the hook runs, so the hook can work on it.
  if (on && onShowPetPanel) onShowPetPanel();
}

void UISquadLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  eng::StartTask(this, OnShowLayerAsync().InvokeAsync());
}

void UISquadLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  eng::StartTask(this, OnCloseLayerAsync().InvokeAsync());
}
