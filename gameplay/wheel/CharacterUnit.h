#pragma once
// A crowd unit: the soldier a wheel card releases (or a capacity factory shows on its roof).
// It runs ahead on its mover, strikes or jumps the first things it meets through the combat
// system, and leaves play after its attack, at the end of its run or when the level ends.
//
// A unit leaves play once per spawn: DespawnInterval after the first call of a life does
// nothing, and the attack animation's completion, which no one cancels, checks that it still
// belongs to the life that started it. So Count never drops for a unit twice.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/AnimationType.h"
#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/EffectType.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"
#include "gameplay/wheel/CharacterInfo.h"

class IAttacker;
class IHitable;
enum class PassiveEffectType : std::int32_t;

class CharacterUnit : public PoolEntity {
 public:
  static constexpr int kMaxHitTargets = 5;
  static inline int Count = 0;                // units alive in this match
  static inline int TotalCounterInMatch = 0;  // units released in this match

  std::vector<InterfaceRef<IComponent>> components;
  CapabilityPack pack;
  CapabilityFlags activeFlags = CapabilityFlags::None;
  eng::Ref<eng::Transform> weaponHolder;
  eng::Ref<eng::Transform> shieldHolder;
  float waitAttackAnimationForDeath = 0.5f;
  float waitAttackAnimationForTrace = 0.5f;
  AudioClipName traceClipName = AudioClipName::None;
  // The stats in use; none before the first set-up.
  std::optional<::CharacterInfo> CharacterInfo;
  eng::Ref<eng::GameObject> weaponObject;
  eng::Ref<eng::GameObject> accessoryObject;
  std::array<InterfaceRef<IHitable>, kMaxHitTargets> hitTargets;
  int hitTargetCount = 0;

  static void Fields(eng::FieldTable<CharacterUnit>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, components, weaponHolder, shieldHolder, waitAttackAnimationForDeath,
                   waitAttackAnimationForTrace, traceClipName);
  }

  // Empty lists and holders are filled from the object: its components, and the first
  // children whose names contain "Vu_khi" (weapon) and "khien" (shield).
  void OnValidate() override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A unit released by a card: counted, set up for (id, level), registered for combat.
  void Initialize(int id, int level);
  // A unit standing on a capacity factory: stats only, models hidden, not counted.
  void InitializeFromFactory(int level, bool useEffect);
  // The unit's end: components disposed, events dropped, death effect, back to the pool.
  void DespawnInterval();

  // False when the target is among those already jumped or the places are full.
  bool TryAddTarget(IHitable* target);
  void ClearHits();
  void PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete);
  void PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                  float waitForAction, std::function<void()> onComplete);
  // Mounts the weapon and shield of the current stats again.
  void SetupModels();

  // Released by Initialize in this life and not yet despawned.
  bool IsInPlay() const;

  virtual void SetupComponents();
  // The stats for (id, level) in the current kind of run; none when the lists lack them.
  virtual std::optional<::CharacterInfo> GetCharacterInfo(int id, int level);
  // Percent of damage the pets add to this kind of unit.
  virtual int GetPetBuffDamageCharacterPercent();

  // damage + percent % of it, the float product truncated toward zero (pets' bonuses).
  static int WithPercent(int damage, int percent);

 protected:
  // The equipped and owned pets' bonus of one kind plus the owned pets' bonus for all units.
  static int PetDamageBonusPercent(PassiveEffectType kind);
  void Setups(int id, int level);
  void GatherComponents();
  void ShowModels(bool show);

 private:
  void Subscribe();
  void Unsubscribe();
  void HandleMovementComplete();
  void HandleAttackComplete(IHitable* target);
  void HandleJumpComplete(IHitable* target);
  eng::Ref<eng::GameObject> Mount(const AssetAddress& model, eng::Transform* holder);

  std::uint64_t moveSubscription_ = 0;
  std::uint64_t attackSubscription_ = 0;
  std::uint64_t jumpSubscription_ = 0;
  std::uint64_t endGameSubscription_ = 0;
  bool gathered_ = false;
  // The spawn generation Initialize put in play; none once it despawned.
  std::optional<std::uint32_t> inPlayLife_;
};
