#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/components/AnimationComponent.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/DropBPKeyEffect.h"
#include "gameplay/components/DropChallengeTokenEffect.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/DropTrophyEffect.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/components/EffectComponent.h"
#include "gameplay/components/EntityCategoryResolver.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/JumpComponent.h"
#include "gameplay/components/MovementComponent.h"
#include "gameplay/components/OscillatorComponent.h"
#include "gameplay/effects/AutoDestroyPS.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/effects/DamagePopup3D.h"
#include "gameplay/effects/DebrisBlock.h"
#include "gameplay/effects/DeathScaleEffect.h"
#include "gameplay/effects/EffectModuleRegistry.h"
#include "gameplay/effects/HitKnockbackEffect.h"
#include "gameplay/effects/HitScaleEffect.h"
#include "gameplay/effects/HitTextFlyEffect.h"
#include "gameplay/effects/MeshDissolveEffect.h"
#include "gameplay/effects/MonoParticle.h"
#include "gameplay/effects/ShaderControlField.h"
#include "gameplay/effects/ShatteredMeshEffect.h"
#include "gameplay/effects/SyncParticleColorEffect.h"
#include "gameplay/effects/VFXManager.h"
#include "gameplay/effects/VFX_LightningSpreads.h"
#include "gameplay/effects/CurrencyDropEffect.h"
#include "gameplay/effects/CurrencySuctionEffect.h"
#include "gameplay/effects/VFX_LineRendererEffect.h"
#include "gameplay/effects/VFX_ScaleEffect.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/enemies/WeaponUnit.h"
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
#include "gameplay/items/Item_Curency.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/items/NewEraTrigger.h"
#include "gameplay/items/SawRotate.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/items/GateController.h"
#include "gameplay/items/Guillotine.h"
#include "gameplay/items/SawItem.h"
#include "gameplay/items/SpikeTrap.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/SpinningTrap.h"
#include "gameplay/items/StatModifierBoard.h"
#include "gameplay/items/StatModifierGate.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/RoadTypes.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/pets/PetUnit.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/CrowdLook.h"
#include "gameplay/skills/HeroSkillTypes.h"
#include "gameplay/wheel/HeroUnit.h"
#include "gameplay/wheel/InputManager.h"
#include "gameplay/wheel/WheelLook.h"
#include "gameplay/wheel/WheelUnit.h"

void GameplayTypes::Register() {
  // The per-match unit counters start again whenever the pools are cleared for a new match.
  Pools::PoolSystem::SetMatchReset("gameplay unit counters", [] {
    CharacterUnit::Count = 0;
    CharacterUnit::TotalCounterInMatch = 0;
    EnemyUnit::TotalDeadCounterInMatch = 0;
    CashTowerController::TotalDeadCounterInMatch = 0;
  });
  eng::RegisterComponent<HealthComponent>("HealthComponent");
  eng::RegisterComponent<AttackComponent>("AttackComponent");
  eng::RegisterComponent<HitComponent>("HitComponent");
  eng::RegisterComponent<JumpComponent>("JumpComponent");
  eng::RegisterComponent<MovementComponent>("MovementComponent");
  eng::RegisterComponent<OscillatorComponent>("OscillatorComponent");
  eng::RegisterComponent<CollisionSystem>("CollisionSystem");
  eng::RegisterComponent<CombatSystem>("CombatSystem");
  eng::RegisterComponent<CharacterUnit>("CharacterUnit");
  eng::RegisterComponent<HeroUnit>("HeroUnit");
  eng::RegisterComponent<CrowdLook>("CrowdLook");
  eng::RegisterComponent<PetUnit>("PetUnit");
  eng::RegisterComponent<ProjectileUnit>("ProjectileUnit");
  eng::RegisterComponent<PetSystem>("PetSystem");
  eng::RegisterComponent<OscillationSystem>("OscillationSystem");
  eng::RegisterComponent<EnemyProjectileSystem>("EnemyProjectileSystem");
  eng::RegisterComponent<GameplayManager>("GameplayManager");
  eng::RegisterComponent<ChallengeGameplayManager>("ChallengeGameplayManager");
  eng::RegisterComponent<DropCurrencyEffect>("DropCurrencyEffect");
  eng::RegisterComponent<DropBPKeyEffect>("DropBPKeyEffect");
  eng::RegisterComponent<DropTrophyEffect>("DropTrophyEffect");
  eng::RegisterComponent<DropChallengeTokenEffect>("DropChallengeTokenEffect");
  eng::RegisterComponent<DropDiamondComponent>("DropDiamondComponent");
  eng::RegisterComponent<DropCurrencyManager>("DropCurrencyManager");
  eng::RegisterMethod<DropEffectBase>("SpawnItem", &DropEffectBase::SpawnItem);
  eng::RegisterMethod<DropCurrencyEffect>("SpawnItemByHit", &DropCurrencyEffect::SpawnItemOnHealthChange);
  eng::RegisterComponent<GamePlayTutElement>("GamePlayTutElement");
  eng::RegisterComponent<ItemUnit>("ItemUnit");
  eng::RegisterComponent<StatModifierGate>("StatModifierGate");
  eng::RegisterComponent<StatModifierBoard>("StatModifierBoard");
  eng::RegisterComponent<CapacityIncreaseFactory>("CapacityIncreaseFactory");
  eng::RegisterComponent<CapacityIncreasePillar>("CapacityIncreasePillar");
  eng::RegisterComponent<SoldierBall>("SoldierBall");
  eng::RegisterComponent<DiamondSpike>("DiamondSpike");
  eng::RegisterComponent<SpinningTrap>("SpinningTrap");
  eng::RegisterComponent<CashTowerController>("CashTowerController");
  eng::RegisterComponent<CurrencyDropItem>("CurrencyDropItem");
  eng::RegisterComponent<CapacityIncreaseGate>("CapacityIncreaseGate");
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
  eng::RegisterComponent<NewEraTrigger>("NewEraTrigger");
  eng::RegisterComponent<FinishRaceTrigger>("FinishRaceTrigger");
  eng::RegisterComponent<DecorateItem>("DecorateItem");
  eng::RegisterComponent<Item_Curency>("Item_Curency");
  eng::RegisterComponent<ItemLook>("ItemLook");
  eng::RegisterComponent<ConveyorManager>("ConveyorManager");
  eng::RegisterComponent<EnemyUnit>("EnemyUnit");
  eng::RegisterComponent<WeaponUnit>("WeaponUnit");
  eng::RegisterComponent<EnemyManager>("EnemyManager");
  eng::RegisterComponent<BossUnit>("BossUnit");
  eng::RegisterComponent<WaveDefenseEntitySystem>("WaveDefenseEntitySystem");
  eng::RegisterComponent<TowerAttackEntitySystem>("TowerAttackEntitySystem");
  eng::RegisterComponent<VisualEffect>("VisualEffect");
  eng::RegisterComponent<VFX_LightningSpreads>("VFX_LightningSpreads");
  eng::RegisterComponent<CurrencyDropEffect>("CurrencyDropEffect");
  eng::RegisterComponent<CurrencySuctionEffect>("CurrencySuctionEffect");
  eng::RegisterComponent<VFX_LineRendererEffect>("VFX_LineRendererEffect");
  eng::RegisterComponent<VFX_ScaleEffect>("VFX_ScaleEffect");
  eng::RegisterComponent<VFX_SyncParticleColor>("VFX_SyncParticleColor");
  eng::RegisterComponent<MonoParticle>("MonoParticle");
  eng::RegisterComponent<AutoDestroyPS>("AutoDestroyPS");
  eng::RegisterComponent<VFXManager>("VFXManager");
  eng::RegisterComponent<ShaderControlField>("ShaderControlField");
  eng::RegisterComponent<DebrisBlock>("DebrisBlock");
  eng::RegisterComponent<DamagePopup3D>("DamagePopup3D");
  eng::RegisterComponent<BlockDebrisController>("BlockDebrisController");
  eng::RegisterComponent<HitTextFlyEffect>("HitTextFlyEffect");
  eng::RegisterComponent<EffectComponent>("EffectComponent");
  eng::RegisterComponent<AnimationComponent>("AnimationComponent");
  eng::RegisterComponent<WheelUnit>("WheelUnit");
  eng::RegisterComponent<CardUnit>("CardUnit");
  eng::RegisterComponent<InputManager>("InputManager");
  eng::RegisterComponent<WheelLook>("WheelLook");
  RegisterEffectModule<HitKnockbackEffect>("HitKnockbackEffect");
  RegisterEffectModule<HitScaleEffect>("HitScaleEffect");
  RegisterEffectModule<DeathScaleEffect>("DeathScaleEffect");
  RegisterEffectModule<MeshDissolveEffect>("MeshDissolveEffect");
  RegisterEffectModule<ShatteredMeshEffect>("ShatteredMeshEffect");
  RegisterEffectModule<SyncParticleColorEffect>("SyncParticleColorEffect");
  HeroSkillTypes::Register();
  RoadTypes::Register();
  EntityCategoryResolver::Install();
  // Every road item kind has its template now: a placement that names none fails its load.
  ContentTemplateReport::InstallLoadCheck();
}
