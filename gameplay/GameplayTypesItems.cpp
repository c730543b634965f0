// GameplayTypes::Register, part: the road items. Split by topic so that no unit instantiates every
// field table at once (compiler memory).
#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/DecorateItem.h"
#include "gameplay/items/DiamondSpike.h"
#include "gameplay/items/FinishRaceTrigger.h"
#include "gameplay/items/ItemLook.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/items/Item_Curency.h"
#include "gameplay/items/NewEraTrigger.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/StatModifierBoard.h"
#include "gameplay/items/StatModifierGate.h"

// Makes the road items known to the engine's reflection by name, so that templates can create
// them. It has to run before GameplayTypes::Register installs the content load check, which counts
// on the item kinds being there. CashTowerController also keeps a static per-match counter, which
// the reset hook set earlier in Register puts back to zero.
void GameplayTypes::RegisterItems() {
  eng::RegisterComponent<ItemUnit>("ItemUnit");
  eng::RegisterComponent<StatModifierGate>("StatModifierGate");
  eng::RegisterComponent<StatModifierBoard>("StatModifierBoard");
  eng::RegisterComponent<CapacityIncreaseFactory>("CapacityIncreaseFactory");
  eng::RegisterComponent<CapacityIncreasePillar>("CapacityIncreasePillar");
  eng::RegisterComponent<SoldierBall>("SoldierBall");
  eng::RegisterComponent<DiamondSpike>("DiamondSpike");
  eng::RegisterComponent<CashTowerController>("CashTowerController");
  eng::RegisterComponent<CurrencyDropItem>("CurrencyDropItem");
  eng::RegisterComponent<CapacityIncreaseGate>("CapacityIncreaseGate");
  eng::RegisterComponent<NewEraTrigger>("NewEraTrigger");
  eng::RegisterComponent<FinishRaceTrigger>("FinishRaceTrigger");
  eng::RegisterComponent<DecorateItem>("DecorateItem");
  // The key repeats the class's own spelling. Correcting the literal alone would make a lookup by
  // the present text miss, so data that uses the key would have to change with it.
  eng::RegisterComponent<Item_Curency>("Item_Curency");
  eng::RegisterComponent<ItemLook>("ItemLook");
  eng::RegisterComponent<ConveyorManager>("ConveyorManager");
}
