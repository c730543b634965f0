/*
 * Registers the component classes for hearts, tickets, skip-ads and their layers under string
 * names, then gives three of their methods names that scenes can bind to. The names are literals,
 * so they do not follow a class or method that is renamed.
 */
#include "ui/screens/currency/EnergyTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "ui/screens/currency/ConsumeHeartAnim.h"
#include "ui/screens/currency/ConsumeSkipAdsAnim.h"
#include "ui/screens/currency/HeartAnimation.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/OffHeartListener.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/currency/UIHeartLayer.h"
#include "ui/screens/currency/UIPopupRefillHeartLayer.h"

void EnergyTypes::Register() {
  eng::RegisterComponent<HeartSystem>("HeartSystem");
  eng::RegisterComponent<TicketSystem>("TicketSystem");
  eng::RegisterComponent<OffHeartListener>("OffHeartListener");
  eng::RegisterComponent<UIHeartLayer>("UIHeartLayer");
  eng::RegisterComponent<UIPopupRefillHeartLayer>("UIPopupRefillHeartLayer");
  eng::RegisterComponent<HeartAnimation>("HeartAnimation");
  eng::RegisterComponent<ConsumeHeartAnim>("ConsumeHeartAnim");
  eng::RegisterComponent<ConsumeSkipAdsAnim>("ConsumeSkipAdsAnim");
  // For scene bindings: the continue button, the pulse, the developer panel.
  eng::RegisterMethod<HeartSystem>("UpdateCoolDownHeart", &HeartSystem::UpdateCoolDownHeart);
  // The restart kills both the intro and the loop before it begins again, so an event bound to it
  // may fire while the icon is already pulsing.
  eng::RegisterMethod<HeartAnimation>("RestartHeartAnimation", &HeartAnimation::RestartHeartAnimation);
  eng::RegisterMethod<OffHeartListener>("UpdateOffHeartListen", &OffHeartListener::UpdateOffHeartListen);
}
