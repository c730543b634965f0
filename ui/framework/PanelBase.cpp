#include "ui/framework/PanelBase.h"

#include "engine/core/GameObject.h"

void PanelBase::OnValidate() {
  if (!canvasGroup) canvasGroup = gameObject()->GetComponent<eng::CanvasGroup>();
}

void PanelBase::SetActive(bool isActive) {
  eng::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) return;
  group->SetAlpha(isActive ? 1.f : 0.f);
  group->SetBlocksRaycasts(isActive);
  group->SetInteractable(isActive);
}
