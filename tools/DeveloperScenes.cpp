/*
 * Calls the Register of each developer tool in turn, so that a single call makes them all
 * available; each tool decides for itself what it registers.
 */
#include "tools/DeveloperScenes.h"

#include "tools/EffectsDemo.h"
#include "tools/GamePlayDeveloperStart.h"
#include "tools/RoadPreview.h"
#include "tools/gallery/LayersDemo.h"
#include "tools/ads/AdsDemo.h"
#include "tools/content/ContentDemo.h"
#include "tools/bricks/BrickWallBuilder.h"
#include "tools/currency/CurrencyDemo.h"
#include "tools/gallery/RenderGallery.h"
#include "tools/lists/ListKitsDemo.h"
#include "tools/menu/MenuMetaDemo.h"
#include "tools/heroes/HeroesDemo.h"
#include "tools/menu/MenuPopupsDemo.h"
#include "tools/offers/OffersDemo.h"
#include "tools/passes/PassesDemo.h"
#include "tools/pets/PetsDemo.h"
#include "tools/shop/ShopDemo.h"
#include "tools/references/ReferenceCollectorTool.h"
#include "tools/widgets/WidgetsDemo.h"

void DeveloperScenes::Register() {
  RenderGallery::Register();
  EffectsDemo::Register();
  RoadPreview::Register();
  // Unlike effects_demo, this adds no scene of its own: it listens for scene loads in the current
  // World and does nothing when there is none, so the World has to exist before Register runs.
  GamePlayDeveloperStart::Register();
  LayersDemo::Register();
  AdsDemo::Register();
  CurrencyDemo::Register();
  MenuMetaDemo::Register();
  MenuPopupsDemo::Register();
  ListKitsDemo::Register();
  BrickWallBuilder::Register();
  ShopDemo::Register();
  HeroesDemo::Register();
  PetsDemo::Register();
  OffersDemo::Register();
  PassesDemo::Register();
  WidgetsDemo::Register();
  ReferenceCollectorTool::Register();
  ContentDemo::Register();
}
