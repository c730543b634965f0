#include "framework/kits/FoundationTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "framework/core/ReturnToMyPool.h"
#include "framework/kits/AllInactiveObserver.h"
#include "framework/kits/AnimNotify.h"
#include "framework/kits/AssetDictionaryManager.h"
#include "framework/kits/EventListener.h"
#include "framework/kits/InactiveNotifier.h"

void FoundationTypes::Register() {
  using PELDA_RS::Scripts::Utilities::AnimNotify;
  eng::RegisterComponent<EventListener>("EventListener");
  eng::RegisterComponent<FloatEventListener>("FloatEventListener");
  eng::RegisterComponent<IntEventListener>("IntEventListener");
  eng::RegisterComponent<InactiveNotifier>("InactiveNotifier");
  eng::RegisterComponent<AllInactiveObserver>("AllInactiveObserver");
  eng::RegisterComponent<AnimNotify>("AnimNotify");
  eng::RegisterComponent<AssetDictionaryManager>("AssetDictionaryManager");
  eng::RegisterComponent<ReturnToMyPool>("ReturnToMyPool");
  eng::RegisterMethod<AllInactiveObserver>("ResetState", &AllInactiveObserver::ResetState);
  eng::RegisterMethod<FloatEventListener>("Raise", static_cast<void (FloatEventListener::*)(float)>(&FloatEventListener::Raise));
  eng::RegisterMethod<IntEventListener>("Raise", static_cast<void (IntEventListener::*)(int)>(&IntEventListener::Raise));
}
