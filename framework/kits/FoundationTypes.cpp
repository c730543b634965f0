/*
 * Binds the names used in scene and template data to C++ types and member functions. Components
 * are registered under their type strings, then the methods that configured events can call on
 * some of them. Data refers to these strings, so renaming one here breaks data that still uses the
 * old name.
 */
#include "framework/kits/FoundationTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"
#include "framework/kits/AllInactiveObserver.h"
#include "framework/kits/AnimNotify.h"
#include "framework/kits/AssetDictionaryManager.h"
#include "framework/kits/EventListener.h"
#include "framework/kits/EventSender.h"
#include "framework/kits/InactiveNotifier.h"

void FoundationTypes::Register() {
  using PELDA_RS::Scripts::Utilities::AnimNotify;
  eng::RegisterComponent<EventListener>("EventListener");
  eng::RegisterComponent<FloatEventListener>("FloatEventListener");
  eng::RegisterComponent<IntEventListener>("IntEventListener");
  eng::RegisterComponent<EventSender>("EventSender");
  eng::RegisterComponent<FloatEventSender>("FloatEventSender");
  eng::RegisterComponent<IntEventSender>("IntEventSender");
  eng::RegisterComponent<InactiveNotifier>("InactiveNotifier");
  eng::RegisterComponent<AllInactiveObserver>("AllInactiveObserver");
  eng::RegisterComponent<AnimNotify>("AnimNotify");
  eng::RegisterComponent<AssetDictionaryManager>("AssetDictionaryManager");
  eng::RegisterComponent<ReturnToMyPool>("ReturnToMyPool");
  eng::RegisterComponent<PoolManager>("PoolManager");
  eng::RegisterMethod<AllInactiveObserver>("ResetState", &AllInactiveObserver::ResetState);
  // Raise is inherited from the listener template, so its address has the base class's
  // member-pointer type; the cast turns it into one on FloatEventListener, matching the template
  // argument.
  eng::RegisterMethod<FloatEventListener>("Raise", static_cast<void (FloatEventListener::*)(float)>(&FloatEventListener::Raise));
  eng::RegisterMethod<IntEventListener>("Raise", static_cast<void (IntEventListener::*)(int)>(&IntEventListener::Raise));
  // EventSender declares its own Invoke without parameters, which hides the inherited one taking
  // Empty, so data has no value to supply.
  eng::RegisterMethod<EventSender>("Invoke", static_cast<void (EventSender::*)()>(&EventSender::Invoke));
  eng::RegisterMethod<FloatEventSender>("Invoke", static_cast<void (FloatEventSender::*)(float)>(&FloatEventSender::Invoke));
  eng::RegisterMethod<IntEventSender>("Invoke", static_cast<void (IntEventSender::*)(int)>(&IntEventSender::Invoke));
}
