// GameplayTypes::Register, part: the entity components and the collision and combat systems. Split
// by topic so that no unit instantiates every field table at once (compiler memory).
#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/MethodRegistry.h"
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
#include "gameplay/components/EffectComponent.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/JumpComponent.h"
#include "gameplay/components/MovementComponent.h"
#include "gameplay/components/OscillatorComponent.h"

// Fills the engine's reflection registry with the entity components, the collision and combat
// systems and the drop effects. Each call ties a C++ type to a text key, here spelled like the
// class; the two are independent, so renaming a class leaves its key alone until the literal is
// edited too. GameplayTypes::Register runs this first of the five topic parts, ahead of the load
// check it installs at the end. Besides types, it binds two member functions to text names.
void GameplayTypes::RegisterCombat() {
  eng::RegisterComponent<HealthComponent>("HealthComponent");
  eng::RegisterComponent<AttackComponent>("AttackComponent");
  eng::RegisterComponent<HitComponent>("HitComponent");
  eng::RegisterComponent<JumpComponent>("JumpComponent");
  eng::RegisterComponent<MovementComponent>("MovementComponent");
  eng::RegisterComponent<OscillatorComponent>("OscillatorComponent");
  eng::RegisterComponent<CollisionSystem>("CollisionSystem");
  eng::RegisterComponent<CombatSystem>("CombatSystem");
  eng::RegisterComponent<OscillationSystem>("OscillationSystem");
  eng::RegisterComponent<EnemyProjectileSystem>("EnemyProjectileSystem");
  eng::RegisterComponent<DropCurrencyEffect>("DropCurrencyEffect");
  eng::RegisterComponent<DropBPKeyEffect>("DropBPKeyEffect");
  eng::RegisterComponent<DropTrophyEffect>("DropTrophyEffect");
  eng::RegisterComponent<DropChallengeTokenEffect>("DropChallengeTokenEffect");
  eng::RegisterComponent<DropDiamondComponent>("DropDiamondComponent");
  // Bound on the shared base rather than on one drop type. A member pointer to a virtual function
  // still reaches the override of the object it is called on.
  eng::RegisterMethod<DropEffectBase>("SpawnItem", &DropEffectBase::SpawnItem);
  // The text name differs from the C++ one: SpawnItemByHit leads to SpawnItemOnHealthChange. A
  // search for the text will not find the function, so keep this pairing when renaming either
  // side.
  eng::RegisterMethod<DropCurrencyEffect>("SpawnItemByHit", &DropCurrencyEffect::SpawnItemOnHealthChange);
  eng::RegisterComponent<GamePlayTutElement>("GamePlayTutElement");
  eng::RegisterComponent<EffectComponent>("EffectComponent");
  eng::RegisterComponent<AnimationComponent>("AnimationComponent");
}
