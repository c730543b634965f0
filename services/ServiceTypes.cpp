/*
 * Makes the service components and the notification schedule asset known to the engine's
 * registries by type. Components are registered under text names, so renaming a class must leave
 * its string alone, or scene data that uses the old name no longer matches.
 */
#include "services/ServiceTypes.h"

#include "data/config/ConfigAssetRegistry.h"
#include "engine/reflect/ComponentRegistry.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "services/NotificationScheduleSO.h"
#include "services/PlaytimeTracker.h"
#include "services/ServiceManager.h"

void ServiceTypes::RegisterConfigAssets() { ConfigAssetRegistry::Register<NotificationScheduleSO>(); }

void ServiceTypes::Register() {
  RegisterConfigAssets();
  eng::RegisterComponent<AnalyticsManager>("AnalyticsManager");
  eng::RegisterComponent<PlaytimeTracker>("PlaytimeTracker");
  eng::RegisterComponent<AdsWatchedTracker>("AdsWatchedTracker");
  eng::RegisterComponent<ServiceManager>("ServiceManager");
  eng::RegisterComponent<NotificationManager>("NotificationManager");
}
