// The configuration asset types defined by the gameplay folder, for loading a whole folder.
#include "data/config/ConfigAssetRegistry.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/AttackVariable.h"
#include "gameplay/items/BrickFallMotion.h"

void GameplayTypes::RegisterConfigAssets() {
  ConfigAssetRegistry::Register<AttackVariable>();
  ConfigAssetRegistry::Register<BrickFallSettings>();
  ConfigAssetRegistry::Register<ChainFallSettings>();
}
