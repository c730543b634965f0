/*
 * Fans registration out to the subsystems' own type lists, so a new component type belongs in its
 * subsystem's list, not here.
 */
#include "services/GameTypes.h"

#include "content/ContentTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "services/ServiceTypes.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/framework/ListKitTypes.h"

// These three subsystems also appear in Register, so a program calls one entry point or the other.
void GameTypes::RegisterConfigAssets() {
  GameplayTypes::RegisterConfigAssets();
  ServiceTypes::RegisterConfigAssets();
  UiLayerTypes::RegisterConfigAssets();
}

void GameTypes::Register() {
  eng::UiTypes::Register();
  FoundationTypes::Register();
  ShellTypes::Register();
  WidgetTypes::Register();
  ListKitTypes::Register();
  GameplayTypes::Register();
  ServiceTypes::Register();
  UiLayerTypes::Register();
  ContentTypes::Register();
}
