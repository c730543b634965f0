/*
 * Switches the growth-fund popup between its era and challenge tabs and lays out the tab toggles.
 * InitData fills both panels, and ShowLayerAsync then puts the popup on the era tab. After that
 * the toggle listeners keep currentTriggerType, the panels' visibility and the show events in step
 * with the player's choice. Each handler reacts to its own toggle going on or off and leaves the
 * other tab alone.
 */
#include "ui/screens/passes/GrowthFundLayer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/passes/UIGFPanel.h"

void GrowthFundLayer::Fields(eng::FieldTable<GrowthFundLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, eraToggle, challengeToggle, toggleObjects, itemSpacing, eraPanel, challengePanel);
}

// With a spacing of 150, two items land at x -75 and 75, and three at -150, 0 and 150. An empty
// list does nothing, and an item without a RectTransform is skipped.
void GrowthFundLayer::PlaceInRow(const std::vector<eng::Component*>& items, float spacing, bool upToThree) {
  const auto place = [](eng::Component* c, float x) {
    if (auto* rt = dynamic_cast<eng::RectTransform*>(c->transform())) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
  };
  if (items.size() == 1) place(items[0], 0.f);
  if (items.size() == 2) {
    place(items[0], -0.5f * spacing);
    place(items[1], 0.5f * spacing);
  }
  if (items.size() == 3 && upToThree)
    for (int i = 0; i < 3; ++i) place(items[static_cast<std::size_t>(i)], static_cast<float>(i - 1) * spacing);
}

void GrowthFundLayer::Awake() {
  if (ToggleEffector* t = eraToggle.Get()) {
    // Dropping the old handle first keeps a repeated Awake from leaving two listeners on the
    // toggle.
    t->OnValueChanged.RemoveListener(eraHandle_);
    eraHandle_ = t->OnValueChanged.AddListener(this, [this](bool on) { OnEraToggle(on); });
  }
  if (ToggleEffector* t = challengeToggle.Get()) {
    t->OnValueChanged.RemoveListener(challengeHandle_);
    challengeHandle_ = t->OnValueChanged.AddListener(this, [this](bool on) { OnChallengeToggle(on); });
  }
}

void GrowthFundLayer::OnDestroy() {
  if (ToggleEffector* t = eraToggle.Get()) t->OnValueChanged.RemoveListener(eraHandle_);
  if (ToggleEffector* t = challengeToggle.Get()) t->OnValueChanged.RemoveListener(challengeHandle_);
}

void GrowthFundLayer::InitData() {
  LayerBase::InitData();
  if (eraPanel) eraPanel->SetupData();
  if (challengePanel) challengePanel->SetupData();
}

void GrowthFundLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // Set without notifying, so the toggle handlers do not run; the trigger type, the panels and the
  // show event are therefore handled by hand below.
  if (ToggleEffector* t = eraToggle.Get()) t->SetIsOnWithoutNotify(true);
  if (ToggleEffector* t = challengeToggle.Get()) t->SetIsOnWithoutNotify(false);
  currentTriggerType = FundTriggerType::EraReached;
  if (eraPanel) eraPanel->SetActive(true);
  OnShowEraPanel.Invoke();
  if (challengePanel) challengePanel->SetActive(false);
  LayoutToggles();
}

void GrowthFundLayer::LayoutToggles() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (ToggleEffector* t = eraToggle.Get()) t->gameObject()->SetActive(true);
  if (ToggleEffector* t = challengeToggle.Get()) t->gameObject()->SetActive(funds && funds->IsShowTowerFund());
  std::vector<eng::Component*> shown;
  // Hidden or missing toggles are left out before placing, so a lone visible tab sits centred at 0
  // instead of keeping a gap beside it.
  for (ToggleEffector* t : {eraToggle.Get(), challengeToggle.Get()})
    if (t && t->gameObject()->activeSelf()) shown.push_back(t);
  PlaceInRow(shown, itemSpacing, true);
}

// Switching on records the type and raises the event before the panel is activated, so listeners
// run while the panel may still be hidden. Switching off just hides the panel and leaves
// currentTriggerType to the other tab's handler.
void GrowthFundLayer::OnEraToggle(bool isOn) {
  if (isOn) {
    currentTriggerType = FundTriggerType::EraReached;
    OnShowEraPanel.Invoke();
  }
  if (eraPanel) eraPanel->SetActive(isOn);
}

void GrowthFundLayer::OnChallengeToggle(bool isOn) {
  if (isOn) {
    currentTriggerType = FundTriggerType::ChallengePointReached;
    OnShowTowerPanel.Invoke();
  }
  if (challengePanel) challengePanel->SetActive(isOn);
}
