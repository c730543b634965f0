/*
 * Ties each concrete challenge component class to a string equal to its class name in the engine's
 * component registry. The work is one flat run of calls that share no state here and read nothing
 * from each other.
 */
#include "ui/screens/challenge/ChallengeScreenTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/screens/challenge/UIChallengeCardButtons.h"
#include "ui/screens/challenge/UIChallengeGameplayLayer.h"
#include "ui/screens/challenge/UIChallengeItem.h"
#include "ui/screens/challenge/UIChallengeLayer.h"
#include "ui/screens/challenge/UIChallengeUpgradeLayerBase.h"
#include "ui/screens/challenge/UIChallengeX2CardAdsButton.h"
#include "ui/screens/challenge/UIEndChallengeLosePanel.h"
#include "ui/screens/challenge/UIEndChallengeMatchLayer.h"
#include "ui/screens/challenge/UIEndChallengeVictoryPanel.h"
#include "ui/screens/challenge/WaveDefenseBloodEffect.h"

// The strings are literals, separate from the C++ identifiers: renaming a class does not change
// the name it is registered under, so both have to be considered together. Upgrade layers, card
// buttons and list items come as a tower-attack and a wave-defence class, each with its own entry,
// so a further challenge of that kind needs its own lines too. The shared card button base has no
// entry, because the concrete classes are what gets registered.
void ChallengeScreenTypes::Register() {
  eng::RegisterComponent<UIEndChallengeMatchLayer>("UIEndChallengeMatchLayer");
  eng::RegisterComponent<UIEndChallengeVictoryPanel>("UIEndChallengeVictoryPanel");
  eng::RegisterComponent<UIEndChallengeLosePanel>("UIEndChallengeLosePanel");
  eng::RegisterComponent<UITowerAttackUpgradeLayer>("UITowerAttackUpgradeLayer");
  eng::RegisterComponent<UIWaveDefenseUpgradeLayer>("UIWaveDefenseUpgradeLayer");
  eng::RegisterComponent<UITowerAttackBoostCardButton>("UITowerAttackBoostCardButton");
  eng::RegisterComponent<UIWaveDefenseBoostCardButton>("UIWaveDefenseBoostCardButton");
  eng::RegisterComponent<UITowerAttackExtraCardButton>("UITowerAttackExtraCardButton");
  eng::RegisterComponent<UIWaveDefenseExtraCardButton>("UIWaveDefenseExtraCardButton");
  eng::RegisterComponent<UIChallengeTokenShopButton>("UIChallengeTokenShopButton");
  eng::RegisterComponent<UIChallengeGameplayLayer>("UIChallengeGameplayLayer");
  eng::RegisterComponent<WaveDefenseBloodEffect>("WaveDefenseBloodEffect");
  eng::RegisterComponent<UIChallengeLayer>("UIChallengeLayer");
  eng::RegisterComponent<UITowerAttackX2CardAdsButton>("UITowerAttackX2CardAdsButton");
  eng::RegisterComponent<UIWaveDefenseX2CardAdsButton>("UIWaveDefenseX2CardAdsButton");
  eng::RegisterComponent<UITowerAttackItem>("UITowerAttackItem");
  eng::RegisterComponent<UIWaveDefenseItem>("UIWaveDefenseItem");
}
