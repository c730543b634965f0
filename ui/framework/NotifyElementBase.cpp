/*
 * Fills in missing references and switches the mark's image, raising the matching event each time,
 * even when the state is unchanged.
 */
#include "ui/framework/NotifyElementBase.h"

#include "engine/core/GameObject.h"

void NotifyElementBase::OnValidate() {
  if (!notifyImge) notifyImge = gameObject()->GetComponent<eng::Image>();
  if (!notifyScaleAnim) notifyScaleAnim = gameObject()->GetComponent<NotifyScaleAnim>();
}

void NotifyElementBase::Show(bool on) {
  eng::Image* image = notifyImge.Get();
  // Without an image neither event is raised.
  if (image == nullptr) return;
  image->SetEnabled(on);
  if (on) OnNotifyStateActive.Invoke();
  else OnNotifyStateInActive.Invoke();
}
