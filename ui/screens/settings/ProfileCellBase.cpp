/*
 * Keeps a cell's visuals and its toggle subscription in step with the player data.
 */
#include "ui/screens/settings/ProfileCellBase.h"

void ProfileCellBase::SetupData() {
  if (eng::GameObject* g = lockGO.Get()) g->SetActive(!Owned());
  if (eng::GameObject* g = equippedGO.Get()) g->SetActive(ShowWornMark());
  // Setting the toggle with a notification would run OnToggle, and a mere refresh would select the
  // worn item.
  if (ToggleEffector* e = toggleEffector.Get()) e->SetIsOnWithoutNotify(Worn());
  if (NotifyScaleAnim* a = notifyAnim.Get()) a->SetPulsing(IsNew());
}

void ProfileCellBase::OnEnable() {
  ToggleEffector* e = toggleEffector.Get();
  if (!e) return;
  // Remembered so that OnDisable unsubscribes from this same toggle, even if the field changes
  // meanwhile.
  subscribed_ = e;
  handle_ = e->OnValueChanged.AddListener(this, [this](bool on) { OnToggle(on); });
}

void ProfileCellBase::OnDisable() {
  if (ToggleEffector* e = subscribed_.Get()) e->OnValueChanged.RemoveListener(handle_);
  subscribed_ = nullptr;
  handle_ = 0;
}

void ProfileCellBase::OnToggle(bool on) {
  if (!on) return;
  if (NotifyScaleAnim* a = notifyAnim.Get()) a->SetPulsing(false);
  Selected();
}
