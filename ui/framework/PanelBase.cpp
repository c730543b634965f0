/*
 * Shows or hides a panel by passing its canvas group to UI_Utility, doing nothing while the group
 * is unset.
 */
#include "ui/framework/PanelBase.h"

#include "engine/core/GameObject.h"
#include "ui/framework/UI_Utility.h"

void PanelBase::OnValidate() {
  if (!canvasGroup) canvasGroup = gameObject()->GetComponent<eng::CanvasGroup>();
}

void PanelBase::SetActive(bool isActive) {
  if (eng::CanvasGroup* group = canvasGroup.Get()) UI_Utility::SetActive(group, isActive);
}
