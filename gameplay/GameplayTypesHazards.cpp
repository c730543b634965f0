// GameplayTypes::Register, part: the road's hazards and moving parts (saws, guillotines, spike
// and spinning traps, door gates, falling bricks and chains). Split by topic so that no unit
// instantiates every field table at once (compiler memory).
#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/items/GateController.h"
#include "gameplay/items/Guillotine.h"
#include "gameplay/items/SawItem.h"
#include "gameplay/items/SawRotate.h"
#include "gameplay/items/SpikeTrap.h"
#include "gameplay/items/SpinningTrap.h"

void GameplayTypes::RegisterHazards() {
  eng::RegisterComponent<SpinningTrap>("SpinningTrap");
  eng::RegisterComponent<SawRotate>("SawRotate");
  eng::RegisterComponent<Guillotine>("Guillotine");
  eng::RegisterComponent<BrickFallMotion>("BrickFallMotion");
  eng::RegisterComponent<ChainMotion>("ChainMotion");
  eng::RegisterComponent<CapacityBrick>("CapacityBrick");
  eng::RegisterComponent<BrickLayer>("BrickLayer");
  eng::RegisterComponent<SpikeTrap>("SpikeTrap");
  eng::RegisterComponent<SawItem>("SawItem");
  eng::RegisterComponent<SawMove>("SawMove");
  eng::RegisterComponent<GateController>("GateController");
  eng::RegisterComponent<VerticalGateController>("VerticalGateController");
}
