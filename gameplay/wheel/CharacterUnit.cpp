/*
 * Runs one pooled unit through a life in play: Initialize stamps the spawn generation, loads stats
 * and models, starts the components, then subscribes and registers for combat. The end of a move,
 * of an attack or of the level leads to DespawnInterval, which ends that life once and hands the
 * unit back to its pool. An attack's hit travels apart from the unit, in a timer that carries its
 * own copy of the attacker's values. Stats come from the config list of the current game mode and
 * are kept while id and level stay the same.
 */
#include "gameplay/wheel/CharacterUnit.h"

#include <exception>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/Template.h"
#include "framework/core/PoolExtensions.h"
#include "framework/core/TransformExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/components/ActionAfterWait.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/IJumper.h"
#include "gameplay/components/IMover.h"
#include "gameplay/components/VirtualAttacker.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/TemplateLibrary.h"
#include "ui/screens/heroes/PetUtils.h"

namespace {

// Every unit in play listens for the end of the level. Thousands come and go each second of a
// dense run, and adding or removing a bus handler copies the bus's whole list, so the units
// share one handler, on the bus while any unit listens, and keep their order here.
class EndOfLevelListeners {
 public:
  std::uint64_t Add(CharacterUnit* unit) {
    // Keys start at 1 and are not reused, so a unit can hold 0 to mean "not listening", and a key
    // from an earlier life cannot match a later one.
    const std::uint64_t key = ++nextKey_;
    order_.push_back(Listener{key, unit, unit->Lifetime()});
    // List iterators stay valid while other entries come and go, so the map can lead Remove
    // straight to its entry without a search.
    where_.emplace(key, std::prev(order_.end()));
    if (busHandler_ == 0) busHandler_ = GameEventBus::OnEndGamePlay.Add(kUnowned, [this] { Raise(); });
    return key;
  }
  void Remove(std::uint64_t key) {
    const auto it = where_.find(key);
    // An unknown key is ignored, so removing the same key twice does no harm.
    if (it == where_.end()) return;
    order_.erase(it->second);
    where_.erase(it);
    // The last unit to leave takes the shared handler off the bus; the next Add puts it back,
    // because the id is 0 again.
    if (order_.empty() && busHandler_ != 0) {
      GameEventBus::OnEndGamePlay.Remove(busHandler_);
      busHandler_ = 0;
    }
  }

 private:
  struct Listener {
    std::uint64_t key;
    CharacterUnit* unit;
    eng::LifeToken life;
  };
  void Raise() {
    // The units listening as the level ends, in the order they came; one that stopped
    // listening meanwhile (returned, or out again as another life) is passed over.
    std::vector<std::pair<std::uint64_t, Listener>> now;
    // Works on a copy because DespawnInterval unsubscribes the unit, which erases from both order_
    // and where_ while this loop is still running.
    now.reserve(order_.size());
    for (const Listener& l : order_) now.emplace_back(l.key, l);
    for (const auto& [key, l] : now)
      if (!l.life.expired() && where_.count(key)) l.unit->DespawnInterval();
  }

  std::list<Listener> order_;
  std::unordered_map<std::uint64_t, std::list<Listener>::iterator> where_;
  std::uint64_t nextKey_ = 0;
  std::uint64_t busHandler_ = 0;
};

EndOfLevelListeners& EndOfLevel() {
  static EndOfLevelListeners listeners;
  return listeners;
}

// An effect type the map does not hold counts as 0 percent.
int EffectOr0(const PetUtils::EffectMap& map, PassiveEffectType type) {
  const std::int32_t* v = map.TryGet(type);
  return v ? *v : 0;
}

// Where a unit's attack ends it at once: it walks into a capacity gate, or into a deadly
// obstacle of the campaign.
bool EndsOnContact(const IHitable* target) {
  if (target == nullptr) return false;
  const EntityType type = target->EntityType();
  return type == EntityType::CapacityGate ||
         (type == EntityType::DeadlyObstacle && GameplayStatic::CurrentGameplayStatic == GameplayMode::Main);
}

// The hit that lands after the attack's trace delay. By then the unit may be back in its pool
// or out again with other stats, so the attacker goes by a copy of what it was at the attack
// unless the unit is still in that life; a target that left play since is spared.
struct DelayedHit {
  InterfaceRef<IHitable> target;
  InterfaceRef<IAttacker> attacker;
  std::shared_ptr<VirtualAttacker> copy;
  // The copy points at its text style through a raw pointer; this shared pointer keeps that style
  // alive as long as the hit.
  std::shared_ptr<HitTextStyle> style;
  AudioClipName clip = AudioClipName::None;

  void operator()() const {
    // The sound comes before the target is checked, so it plays even when the target has gone and
    // no hit lands.
    if (clip != AudioClipName::None)
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
    IHitable* t = target.Get();
    if (t == nullptr || !target.SameLife() || !t->IsActive()) return;
    // A unit still in the same life answers for itself, with its current values; otherwise the
    // copy made at the moment of attack is used.
    IAttacker* source = attacker.SameLife() ? attacker.Get() : copy.get();
    t->OnHit(source);
  }
};

}  // namespace

void CharacterUnit::OnValidate() {
  PoolEntity::OnValidate();
  if (gameObject() == nullptr) return;
  if (components.empty())
    for (IComponent* c : gameObject()->GetComponents<IComponent>()) components.emplace_back(c);
  // The holders are looked up by part of a child's name, and only when the template has not set
  // them. Renaming those children leaves the holder empty, and Mount then mounts nothing.
  if (!weaponHolder) weaponHolder = TransformExtensions::FindChildContains(transform(), "Vu_khi", false);
  if (!shieldHolder) shieldHolder = TransformExtensions::FindChildContains(transform(), "khien", false);
}

void CharacterUnit::Awake() {
  PoolEntity::Awake();
  GatherComponents();
}

void CharacterUnit::GatherComponents() {
  // Starts from an empty pack so that gathering again leaves no capability behind from an earlier
  // list.
  pack = CapabilityPack{};
  activeFlags = CapabilityFlags::None;
  for (const auto& entry : components) {
    IComponent* c = entry.Get();
    if (c == nullptr) continue;
    // The else-if chain gives each component one role, the first that fits in the order mover,
    // attacker, jumper, animator, effector. If two components share a role, the later one takes
    // its place in the pack.
    if (auto* mover = dynamic_cast<IMover*>(c)) {
      pack.Mover = mover;
      activeFlags |= CapabilityFlags::Move;
    } else if (auto* attacker = dynamic_cast<IAttacker*>(c)) {
      pack.Attacker = attacker;
      activeFlags |= CapabilityFlags::Attack;
    } else if (auto* jumper = dynamic_cast<IJumper*>(c)) {
      pack.Jumper = jumper;
      activeFlags |= CapabilityFlags::Jump;
    } else if (auto* animator = dynamic_cast<IAnimator*>(c)) {
      pack.Animator = animator;
      activeFlags |= CapabilityFlags::Animator;
    } else if (auto* effector = dynamic_cast<IEffector*>(c)) {
      pack.Effector = effector;
      activeFlags |= CapabilityFlags::Effector;
    }
  }
  gathered_ = true;
}

void CharacterUnit::OnDisable() { Unsubscribe(); }

void CharacterUnit::OnDestroy() {
  Unsubscribe();
  inPlayLife_.reset();
}

// In play means initialized during the object's current spawn. A unit stamped at generation 7
// whose object now reports 8 is not in play until Initialize stamps it again.
bool CharacterUnit::IsInPlay() const {
  return inPlayLife_.has_value() && gameObject() != nullptr && *inPlayLife_ == gameObject()->SpawnGeneration();
}

void CharacterUnit::Initialize(int id, int level) {
  // The unit may be initialized before Awake has gathered its components, and everything below
  // reads the pack.
  if (!gathered_) GatherComponents();
  Count += 1;
  TotalCounterInMatch += 1;
  inPlayLife_ = gameObject()->SpawnGeneration();
  Setups(id, level);
  // Must follow Setups, since Mount switches a freshly made model on; this call has the last word
  // on what shows.
  ShowModels(true);
  // Mover, attacker, jumper, animator, effector: components reset their events here, so the
  // subscriptions come after.
  if (IMover* c = pack.Mover.Get()) c->Initialize();
  if (IAttacker* c = pack.Attacker.Get()) c->Initialize();
  if (IJumper* c = pack.Jumper.Get()) c->Initialize();
  if (IAnimator* c = pack.Animator.Get()) c->Initialize();
  if (IEffector* c = pack.Effector.Get()) c->Initialize();
  Subscribe();
  CombatSystem::Register(OwnTransform(), pack, activeFlags);
}

// Sets a unit up with stats but without putting it in play: no count, no life stamp, no
// subscriptions and no combat registration. DespawnInterval therefore returns at once for such a
// unit. The level serves as the id too, and the weapon and shield stay hidden.
void CharacterUnit::InitializeFromFactory(int level, bool useEffect) {
  if (!gathered_) GatherComponents();
  Setups(level, level);
  ShowModels(false);
  if (useEffect) PlayEffect(EffectType::Upgrade, Position(), eng::kIdentityRotation, nullptr, 0.5f, nullptr);
}

void CharacterUnit::DespawnInterval() {
  // Once per spawn: the level's end, the end of the run and the attack animation's completion
  // may all ask, and only the first counts.
  if (!IsInPlay()) return;
  // Cleared before anything else, so that a call coming back in from the steps below finds the
  // unit out of play and Count drops only once.
  inPlayLife_.reset();
  Count -= 1;
  if (IMover* c = pack.Mover.Get()) c->Dispose();
  if (IAttacker* c = pack.Attacker.Get()) c->Dispose();
  if (IJumper* c = pack.Jumper.Get()) c->Dispose();
  if (IAnimator* c = pack.Animator.Get()) c->Dispose();
  if (IEffector* c = pack.Effector.Get()) c->Dispose();
  Unsubscribe();
  // The next life must be able to hit targets that this one has already hit.
  ClearHits();
  PlayEffect(EffectType::Die, Position(), eng::kIdentityRotation, nullptr, 0.5f, nullptr);
  // Comes last: the steps above still need the unit's components and position.
  Pools::PoolExtensions::Despawn(this);
}

void CharacterUnit::Subscribe() {
  // Drops whatever an earlier Subscribe left, so one event does not reach the unit twice.
  Unsubscribe();
  if (IMover* m = pack.Mover.Get())
    moveSubscription_ = m->OnMovementComplete().Subscribe(this, [this] { HandleMovementComplete(); });
  if (IAttacker* a = pack.Attacker.Get())
    attackSubscription_ = a->OnAttackComplete().Subscribe(this, [this](IHitable* t) { HandleAttackComplete(t); });
  if (IJumper* j = pack.Jumper.Get())
    jumpSubscription_ = j->OnJumperComplete().Subscribe(this, [this](IHitable* t) { HandleJumpComplete(t); });
  // The key returned here ends this listening in Unsubscribe, and the next life gets a new one.
  endGameSubscription_ = EndOfLevel().Add(this);
}

void CharacterUnit::Unsubscribe() {
  if (IMover* m = pack.Mover.Get()) m->OnMovementComplete().Unsubscribe(moveSubscription_);
  if (IAttacker* a = pack.Attacker.Get()) a->OnAttackComplete().Unsubscribe(attackSubscription_);
  if (IJumper* j = pack.Jumper.Get()) j->OnJumperComplete().Unsubscribe(jumpSubscription_);
  if (endGameSubscription_ != 0) EndOfLevel().Remove(endGameSubscription_);
  // Zeroed ids mark the unit as not listening, so OnDisable, OnDestroy and DespawnInterval can
  // each call this, in whatever order they come.
  moveSubscription_ = attackSubscription_ = jumpSubscription_ = endGameSubscription_ = 0;
}

void CharacterUnit::HandleMovementComplete() { DespawnInterval(); }

// Splits an attack in two: the hit goes into a timer of its own, while the unit either leaves at
// once or plays its attack animation and leaves when that completes. The two waits are
// independent, so the hit may land before or after the unit has gone.
void CharacterUnit::HandleAttackComplete(IHitable* target) {
  DelayedHit hit;
  hit.target = InterfaceRef<IHitable>(target);
  hit.attacker = pack.Attacker;
  hit.clip = traceClipName;
  // The values are taken now, before the despawn below can dispose the attacker.
  if (IAttacker* a = pack.Attacker.Get()) {
    hit.copy = std::make_shared<VirtualAttacker>();
    hit.copy->damage = a->Damage();
    hit.copy->fatal = a->Fatal();
    hit.copy->entityType = a->EntityType();
    hit.copy->targetMask = a->TargetMask();
    hit.copy->enableStyle = a->EnableStyle();
    if (const HitTextStyle* s = a->HitTextStyle()) {
      // The style is copied as well, because the attacker's own may change or go before the hit
      // lands.
      hit.style = std::make_shared<HitTextStyle>(*s);
      hit.copy->hitTextStyle = hit.style.get();
    }
  }

  if (EndsOnContact(target)) {
    DespawnInterval();
  } else {
    PlayEffect(EffectType::Attack, Position(), eng::kIdentityRotation, nullptr, 0.5f, nullptr);
    // Nobody cancels the animation's completion: it ends this life only.
    const eng::Ref<CharacterUnit> self(this);
    PlayAnimation(AnimationType::Attack, waitAttackAnimationForDeath, [self] {
      // If the unit has meanwhile gone back and come out again, SameLife fails and the new life is
      // left alone.
      if (self.SameLife()) self->DespawnInterval();
    });
  }
  // Not bound to the unit: the hit lands even when the unit has already gone.
  eng::Task<void> timer = ActionAfterWait(waitAttackAnimationForTrace, std::move(hit));
  (void)timer;
}

void CharacterUnit::HandleJumpComplete(IHitable* target) {
  // The jump animation plays only for a target newly recorded in this life; a repeat, or a full
  // list, does nothing.
  if (TryAddTarget(target)) PlayAnimation(AnimationType::Jump, 0.5f, nullptr);
}

// Records each target once per life, in the order hit. With two recorded, slots 0 and 1 are
// compared, the new one goes into slot 2 and the count becomes 3. Once kMaxHitTargets are held,
// further targets are refused.
bool CharacterUnit::TryAddTarget(IHitable* target) {
  const InterfaceRef<IHitable> ref(target);
  for (int i = 0; i < hitTargetCount; ++i)
    if (hitTargets[static_cast<std::size_t>(i)] == ref) return false;
  if (hitTargetCount >= kMaxHitTargets) return false;
  hitTargets[static_cast<std::size_t>(hitTargetCount++)] = ref;
  return true;
}

void CharacterUnit::ClearHits() {
  hitTargets.fill(InterfaceRef<IHitable>());
  hitTargetCount = 0;
}

void CharacterUnit::PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete) {
  // The flag and the pack entry are set together in GatherComponents; the entry is still checked
  // in case the component has gone since.
  IAnimator* a = HasFlag(activeFlags, CapabilityFlags::Animator) ? pack.Animator.Get() : nullptr;
  if (a != nullptr) a->PlayAnimation(type, waitForAction, std::move(onComplete));
}

void CharacterUnit::PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                               float waitForAction, std::function<void()> onComplete) {
  IEffector* e = HasFlag(activeFlags, CapabilityFlags::Effector) ? pack.Effector.Get() : nullptr;
  if (e != nullptr) e->PlayEffect(type, position, rotation, parent, waitForAction, std::move(onComplete));
}

void CharacterUnit::Setups(int id, int level) {
  // A pooled unit coming back with the same id and level keeps the models it has, which spares the
  // config lookup and the mounting.
  if (CharacterInfo && CharacterInfo->Id == id && CharacterInfo->Level == level) return;
  // The member CharacterInfo hides the type of the same name inside this class, so the type has to
  // be written with the leading colons.
  std::optional<::CharacterInfo> info = GetCharacterInfo(id, level);
  // With no stats to be found, the unit keeps the ones it had.
  if (!info) return;
  CharacterInfo = std::move(info);
  SetupModels();
  SetupComponents();
}

void CharacterUnit::SetupModels() {
  if (!CharacterInfo) return;
  // A model that fails to mount leaves the unit without it; the unit still plays.
  try {
    // The old model goes before its replacement is mounted, so a unit whose level changes does not
    // carry two weapons.
    if (eng::GameObject* old = weaponObject.Get()) eng::Object::Destroy(old);
    weaponObject = Mount(CharacterInfo->Weapon, weaponHolder.Get());
    if (eng::GameObject* old = accessoryObject.Get()) eng::Object::Destroy(old);
    accessoryObject = Mount(CharacterInfo->Shield, shieldHolder.Get());
  } catch (const std::exception&) {
  }
}

eng::Ref<eng::GameObject> CharacterUnit::Mount(const AssetAddress& model, eng::Transform* holder) {
  // An unset address or a missing holder gives an empty reference, as does a template the library
  // cannot supply; the unit then simply has no such model.
  if (!model.IsSet() || holder == nullptr) return nullptr;
  TemplateLibrary* library = TemplateLibrary::Instance();
  eng::GameObject* original = library ? library->GetObject(model.Address) : nullptr;
  if (original == nullptr) return nullptr;
  eng::Ref<eng::GameObject> copy = eng::Instantiate(original, holder);
  if (eng::GameObject* go = copy.Get()) {
    // Clears the template's own offset and rotation, so the model sits exactly on its holder.
    go->transform()->SetLocalPosition(eng::Vec3::zero);
    go->transform()->SetLocalRotation(eng::kIdentityRotation);
    go->SetActive(true);
  }
  return copy;
}

void CharacterUnit::ShowModels(bool show) {
  if (eng::GameObject* w = weaponObject.Get()) w->SetActive(show);
  if (eng::GameObject* s = accessoryObject.Get()) s->SetActive(show);
}

void CharacterUnit::SetupComponents() {
  if (!CharacterInfo) return;
  // The attacker keeps its own damage value, so new stats have to be handed to it here.
  if (IAttacker* a = pack.Attacker.Get()) a->Setup(CharacterInfo->Damage);
}

// Picks the character list of the current game mode, finds the entry for the level and works out
// the damage. The result is empty when there is no config holder, no list for the mode or no
// entry, and Setups then changes nothing.
std::optional<::CharacterInfo> CharacterUnit::GetCharacterInfo(int id, int level) {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr) return std::nullopt;
  std::shared_ptr<CharacterListDataSO> list;
  std::shared_ptr<TowerAttackConfigSO> towerAttack;
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::TowerAttack:
      // Set in this mode only, so a non-null towerAttack further down also tells that the tower
      // attack bonus applies.
      towerAttack = holder->GetTowerAttackConfig();
      if (towerAttack) list = towerAttack->CharacterList;
      break;
    case GameplayMode::WaveDefense:
      if (auto stage = holder->GetCurrentWaveDefenseStageData()) list = stage->CharacterList;
      break;
    case GameplayMode::Main:
      if (auto era = holder->GetCurrentEraConfig()) list = era->CharacterList;
      break;
    default:
      break;
  }
  if (!list) return std::nullopt;
  // Character cards carry their level as their id too: the level is the key.
  const CharacterData* entry = list->GetCharacterByIdOrLevel(level);
  if (entry == nullptr) return std::nullopt;
  int damage = entry->Damage;
  if (towerAttack && towerAttack->TowerAttackLoopConfig) {
    const auto& pd = DataManager::PlayerData;
    // Without player data or tower attack data the display level is 0, which means no bonus.
    const int display = pd && pd->TowerAttackData ? pd->TowerAttackData->LevelDisplay : 0;
    if (display > 0) damage += towerAttack->TowerAttackLoopConfig->GetCharacterDamageBonusByDisplayLevel(display);
  }
  ::CharacterInfo info;
  info.Id = id;
  info.Level = level;
  // The pet percentage is applied after the tower attack bonus, so it raises that bonus too: 40
  // from the entry plus 10 of bonus is 50, and 25 percent on top makes 62.
  info.Damage = WithPercent(damage, GetPetBuffDamageCharacterPercent());
  info.Weapon = entry->WeaponPrefab;
  info.Shield = entry->ShieldPrefab;
  return info;
}

int CharacterUnit::GetPetBuffDamageCharacterPercent() {
  return PetDamageBonusPercent(PassiveEffectType::DamagePercentSoldier);
}

// Adds up percentages instead of multiplying them: 10 from equipped pets, 5 from owned ones and 3
// from the owned all-damage effect give 18.
int CharacterUnit::PetDamageBonusPercent(PassiveEffectType kind) {
  const PetUtils::EffectMap equipped = PetUtils::GetTotalEquippedEffects();
  const PetUtils::EffectMap owned = PetUtils::GetTotalOwnedEffects();
  return EffectOr0(equipped, kind) + EffectOr0(owned, kind) + EffectOr0(owned, PassiveEffectType::DamagePercentAll);
}

// The added part is cut to a whole number toward zero: 25 percent of 50 is 12.5, so 12 is added
// and the result is 62. On small values the bonus can vanish, as 10 percent of 7 adds nothing.
int CharacterUnit::WithPercent(int damage, int percent) {
  return damage + static_cast<int>(static_cast<float>(percent) / 100.f * static_cast<float>(damage));
}
