/*
 * Shows the panel by filling its pool first, since the refresh visits only cells then handed out.
 */
#include "ui/screens/settings/ProfilePanelBase.h"

#include "ui/framework/UI_Utility.h"

void ProfilePanelBase::SetActive(bool on) {
  if (eng::CanvasGroup* g = canvasGroup.Get()) UI_Utility::SetActive(g, on);
  if (!on) return;
  FillPool();
  SetupData();
}

void ProfilePanelBase::SetupData() {
  for (ProfileCellBase* c : Cells()) c->SetupData();
}
