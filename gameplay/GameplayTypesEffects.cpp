// GameplayTypes::Register, part: visual effects, their modules and the currency drops' effects.
// Split by topic so that no unit instantiates every field table at once (compiler memory).
#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/effects/AutoDestroyPS.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/effects/CurrencyDropEffect.h"
#include "gameplay/effects/CurrencySuctionEffect.h"
#include "gameplay/effects/DamagePopup3D.h"
#include "gameplay/effects/DeathScaleEffect.h"
#include "gameplay/effects/DebrisBlock.h"
#include "gameplay/effects/DropCurrencyManager.h"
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
#include "gameplay/effects/VFX_LineRendererEffect.h"
#include "gameplay/effects/VFX_ScaleEffect.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"
#include "gameplay/effects/VisualEffect.h"

// Makes the visual effects known by name, through two separate registries. Types that live as
// components go to the engine's component registry, while the effect modules at the end go through
// RegisterEffectModule from the effects folder. A new type has to be added with the call that
// matches its kind, because an entry in one registry is not an entry in the other. It runs after
// RegisterCombat and before RegisterItems.
void GameplayTypes::RegisterEffects() {
  eng::RegisterComponent<DropCurrencyManager>("DropCurrencyManager");
  eng::RegisterComponent<VisualEffect>("VisualEffect");
  eng::RegisterComponent<VFX_LightningSpreads>("VFX_LightningSpreads");
  // Not to be confused with DropCurrencyEffect, which RegisterCombat adds: the two are different
  // types under different keys.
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
  // A component, although the other Hit effects below are modules; the prefix of a name does not
  // tell which registry it belongs to.
  eng::RegisterComponent<HitTextFlyEffect>("HitTextFlyEffect");
  RegisterEffectModule<HitKnockbackEffect>("HitKnockbackEffect");
  RegisterEffectModule<HitScaleEffect>("HitScaleEffect");
  RegisterEffectModule<DeathScaleEffect>("DeathScaleEffect");
  RegisterEffectModule<MeshDissolveEffect>("MeshDissolveEffect");
  RegisterEffectModule<ShatteredMeshEffect>("ShatteredMeshEffect");
  // A module with a near namesake among the components: VFX_SyncParticleColor above is a separate
  // type with its own key.
  RegisterEffectModule<SyncParticleColorEffect>("SyncParticleColorEffect");
}
