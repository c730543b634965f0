#include "services/ServiceTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "services/PlaytimeTracker.h"
#include "services/ServiceManager.h"

void ServiceTypes::Register() {
  eng::RegisterComponent<AnalyticsManager>("AnalyticsManager");
  eng::RegisterComponent<PlaytimeTracker>("PlaytimeTracker");
  eng::RegisterComponent<AdsWatchedTracker>("AdsWatchedTracker");
  eng::RegisterComponent<ServiceManager>("ServiceManager");
  eng::RegisterComponent<NotificationManager>("NotificationManager");
}
