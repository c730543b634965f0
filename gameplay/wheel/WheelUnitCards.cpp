// The wheel's set-up, card slots, turn and release, card arrivals and removals, the gun,
// the pet seats and the attack arrow.
#include <algorithm>
#include <cmath>

#include "data/config/BattlePassConfigSO.h"
#include "data/config/CharacterListDataSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/config/PetConfigSO.h"
#include "data/config/RewardItemSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "framework/core/PoolSystem.h"
#include "framework/services/AchievementIds.h"
#include "framework/services/GameServicesSystem.h"
#include "framework/services/VibrationManager.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/components/AnimationComponent.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "gameplay/pets/PetUnit.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/WheelLook.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/screens/menu/UIExtraCardButton.h"

namespace {

constexpr int kBoostAchievementLevel = 10;

eng::Quaternion Yaw(float degrees) { return eng::Quat::Euler(0.f, degrees, 0.f); }

// The result is a shared template, not a placed object: callers hand it to the pool to spawn from.
// It is null for an unset address or when no library is up, so each caller must test it.
template <typename T>
T* Resolve(const AssetAddress& address) {
  if (!address.IsSet()) return nullptr;
  TemplateLibrary* library = TemplateLibrary::Instance();
  return library ? library->Get<T>(address.Address) : nullptr;
}

std::shared_ptr<eng::Sprite> ResolveSprite(const AssetAddress& address) {
  if (!address.IsSet()) return nullptr;
  return eng::SpriteLibrary::Instance().Find(address.Address);
}

void SetObjectActive(const eng::Ref<eng::Transform>& t, bool active) {
  if (eng::Transform* x = t.Get()) x->gameObject()->SetActive(active);
}

}  // namespace

// Everything a card needs to be placed and to release its unit; all empty when unresolved.
struct WheelUnit::CardVisuals {
  // card and unit are templates. AddCards skips a request when either is null, so a card that
  // could release nothing takes no slot. vfx is filled for heroes only, and PlaceCardModel takes a
  // non-null vfx as the sign to move the hero glow.
  CardUnit* card = nullptr;
  std::shared_ptr<eng::Material> material;
  std::shared_ptr<eng::Sprite> sprite;
  VisualEffect* vfx = nullptr;
  CharacterUnit* unit = nullptr;
};

// A failed lookup gives back an all-empty result rather than an error. The lists must be set
// before cards are added, because AddCards resolves its requests through here and SpawnFromSlot
// resolves the same ids again at each release.
WheelUnit::CardVisuals WheelUnit::ResolveData(CardType type, int id) const {
  CardVisuals v;
  if (type == CardType::Character && characterList) {
    const CharacterData* c = characterList->GetCharacterByIdOrLevel(id);
    if (c == nullptr) return v;
    v.card = Resolve<CardUnit>(characterList->CardPrefab);
    v.material = WheelLook::CardMaterial(c->CardData.Material.Address);
    v.sprite = ResolveSprite(c->CardData.Sprite);
    v.unit = Resolve<CharacterUnit>(c->CharacterPrefab);
  } else if (type == CardType::Hero && heroList) {
    const HeroTuple* h = heroList->GetHeroTupleById(id);
    if (h == nullptr) return v;
    v.card = Resolve<CardUnit>(h->CardData.Prefab);
    v.material = WheelLook::CardMaterial(h->CardData.Material.Address);
    v.sprite = ResolveSprite(h->CardData.Sprite);
    v.vfx = Resolve<VisualEffect>(h->CardData.Vfx);
    v.unit = Resolve<CharacterUnit>(h->HeroData.Prefab);
  }
  return v;
}

// ---------------------------------------------------------------- set-up

const WheelData* WheelUnit::CurrentWheelData() const {
  // Each mode keeps its own wheel data, so a boost in a challenge reads that challenge's card
  // level and not the campaign's. Callers must expect null when the data is absent or the mode has
  // none.
  const auto& pd = DataManager::PlayerData;
  if (!pd) return nullptr;
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::Main:
      return pd->WheelData.get();
    case GameplayMode::WaveDefense:
      return pd->WaveDefenseData ? pd->WaveDefenseData->WheelData.get() : nullptr;
    case GameplayMode::TowerAttack:
      return pd->TowerAttackData ? pd->TowerAttackData->WheelData.get() : nullptr;
    default:
      return nullptr;
  }
}

// Once a set-up has built the ring, the built size wins over the asset's value. Every index into
// slotCards and slotCardData is taken modulo this number, so it has to follow the arrays even if
// the shared asset is changed later.
int WheelUnit::RingSize() const {
  if (!slotCards.empty()) return static_cast<int>(slotCards.size());
  return variable ? variable->SafeTotalSlots() : 1;
}

// A slot index without a live baked slot falls back to the wheel's body, then to the wheel itself,
// so a card still has a parent to hang from.
eng::Transform* WheelUnit::SlotTransform(int slot) const {
  if (slot >= 0 && slot < static_cast<int>(preBakedSlots.size()))
    if (eng::Transform* t = preBakedSlots[static_cast<std::size_t>(slot)].Get()) return t;
  eng::Transform* body = fullBody.Get();
  return body ? body : transform();
}

// Resets what a run of cards depends on, and must come before any AddCards call, which does
// nothing while slotCards is empty. Without a wheel variable it returns before the ring is built,
// and so the wheel stays empty.
void WheelUnit::CommonSetup() {
  if (!variable)
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->GamePlayVariable)
      variable = holder->GamePlayVariable->WheelVariable;
  FindInput();
  FindCollision();
  hitIndices.clear();
  hitIndices.reserve(64);
  if (!variable) {
    eng::Log::Error("WheelUnit '{}': no wheel variable; the wheel stays without cards", gameObject()->name());
    return;
  }
  // A set-up again (a developer reset) starts from an empty ring.
  ReturnAllCards();
  currentForwardSpeed = variable->ForwardSpeed;
  // Degrees per second from seconds per turn: a TurnDuration of 4 gives 90. The floor of 0.01
  // keeps a zero duration from dividing by zero and caps the speed at 36000.
  turnSpeed = 360.f / std::max(variable->TurnDuration, 0.01f);
  const int slots = variable->SafeTotalSlots();
  degreesPerSlot = 360.f / static_cast<float>(slots);
  allCards.clear();
  // Both arrays are sized together and stay in step: entry i of a slot's data describes entry i of
  // its card models. Code that adds or removes in one must do the same in the other.
  slotCardData.assign(static_cast<std::size_t>(slots), {});
  slotCards.assign(static_cast<std::size_t>(slots), {});
  placedCardCount = 0;
  // The steering target starts where the body stands, so a value left from an earlier run does not
  // pull the wheel sideways.
  if (eng::Transform* body = fullBody.Get()) targetX = body->localPosition().x;
  arrowBaseRotation = Yaw(variable->ArrowAngleOffset);
  if (eng::Transform* arrow = arrowModel.Get()) arrow->SetLocalRotation(arrowBaseRotation);
  // Starting with a full slot's angle makes the first turning step release slot 0 at once instead
  // of after a wait of one slot.
  angleSinceTrigger = degreesPerSlot;
  currentSlotIndex = 0;
  arrowMotion.Kill();
  arrowBounceValue = 0.f;
  for (const auto& a : anchorObjects)
    if (eng::GameObject* go = a.Get()) go->SetActive(false);
}

// Runs after the cards are placed. InitComponents comes before SetGun, which walks the components
// to hand them the new gun's animator.
void WheelUnit::FinishSetup(int gunId) {
  RegisterBusHooks(true);
  InitComponents();
  SetGun(gunId);
  for (int k = 0; k < RingSize(); ++k) SetSlotOutline(k, false);
  SeatPets();
}

// The order matters: CommonSetup empties the ring, the lists are then loaded for ResolveData, the
// hero is added first, and the ordinary cards follow. The hero thus becomes the bottom card of
// slot 0 and the front of allCards, which is where KeepHeroCardOnly, ReplaceHeroCard and
// CurrentHeroId look for it.
void WheelUnit::OnCampaignSetup() {
  CommonSetup();
  characterList.reset();
  heroList.reset();
  if (DataManager::PlayerData)
    if (ConfigHolder* holder = ConfigHolder::Instance())
      if (auto era = holder->GetCurrentEraConfig()) {
        characterList = era->CharacterList;
        heroList = era->HeroList;
      }
  hasHeroCard = false;
  const auto& pd = DataManager::PlayerData;
  if (variable && pd) {
    std::vector<int> owned;
    if (heroList)
      for (const HeroTuple& h : heroList->HeroList)
        if (h.ID != 0 && DataManager::HasHero(h.ID)) owned.push_back(h.ID);
    if (!owned.empty()) {
      // One owned hero is drawn at random for each set-up. Range's upper bound is the list size,
      // as the integer form excludes it.
      const int id = owned[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(owned.size())))];
      const std::vector<CardSpawnRequestData> hero{CardSpawnRequestData(id, DataManager::GetHeroLevel(id), 1, CardType::Hero)};
      AddCards(hero, CardSpawnEffectType::None);
      // Only a card that was placed is kept as the hero card.
      hasHeroCard = !allCards.empty();
    }
    if (pd->WheelData) {
      // The saved count leaves out the bonus cards, which are added again at every set-up. With 5
      // saved cards, 3 premium extras and the X2 claim, 10 are placed besides the hero.
      int count = pd->WheelData->CardCount;
      if (DataManager::HasBattlePassPremium())
        if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->BattlePassConfigSO)
          count += holder->BattlePassConfigSO->PremiumExtraCards;
      if (GameplayManager* gm = GameplayManager::Instance(); gm && gm->HasSpawnCardFromX2Button) count += 2;
      const int level = pd->WheelData->CardLevel;
      // For ordinary cards the card level is passed as the id, and ResolveData looks it up with
      // GetCharacterByIdOrLevel.
      const std::vector<CardSpawnRequestData> cards{CardSpawnRequestData(level, count, CardType::Character)};
      AddCards(cards, CardSpawnEffectType::None);
    }
  }
  // Runs even when no cards could be placed, so the hooks, gun and pets are still set up. A gun id
  // of 0 selects the default gun.
  FinishSetup(pd && pd->WheelData ? pd->WheelData->GunID : 0);
}

void WheelUnit::OnWaveChallengeSetup(std::shared_ptr<::WheelVariable> wheelVariable,
                                     std::shared_ptr<const CharacterListDataSO> characters, const WheelData& wheelData) {
  // Must be replaced before CommonSetup, which sizes the ring and takes the speeds from it. If
  // null is passed, CommonSetup falls back to the configured variable.
  variable = std::move(wheelVariable);
  CommonSetup();
  characterList = std::move(characters);
  heroList.reset();
  // A challenge wheel has no hero, so slot 0 starts with an ordinary card and the hero hooks
  // return early.
  hasHeroCard = false;
  if (variable) {
    const std::vector<CardSpawnRequestData> cards{
        CardSpawnRequestData(wheelData.CardLevel, wheelData.CardCount, CardType::Character)};
    AddCards(cards, CardSpawnEffectType::None);
  }
  FinishSetup(wheelData.GunID);
}

void WheelUnit::RegisterBusHooks(bool add) {
  // Set-up can run more than once on the same wheel. This check makes a repeated call do nothing,
  // so no handler is added twice and none is removed that was not added. A hook added to one
  // branch needs its partner in the other.
  if (add == busHooked_) return;
  busHooked_ = add;
  if (add) {
    GameEventBus::OnAddWheelCard.Set(this, &WheelUnit::OnAddWheelCard);
    GameEventBus::OnBoostWheelCard.Set(this, &WheelUnit::OnBoostWheelCard);
    GameEventBus::OnHeroUpgraded.Add(this, &WheelUnit::OnHeroUpgraded);
    GameEventBus::OnChangeNewHero.Add(this, &WheelUnit::OnChangeNewHero);
    GameEventBus::OnHeroTrial.Add(this, &WheelUnit::OnHeroTrial);
    GameEventBus::OnBuyBattlePassSuccess.Add(this, &WheelUnit::OnBuyBattlePassSuccess);
    GameEventBus::OnChangeNewGun.Add(this, &WheelUnit::SetGun);
    GameEventBus::OnPetSlotChange.Add(this, &WheelUnit::SetPet);
  } else {
    GameEventBus::OnAddWheelCard.Remove(this, &WheelUnit::OnAddWheelCard);
    GameEventBus::OnBoostWheelCard.Remove(this, &WheelUnit::OnBoostWheelCard);
    GameEventBus::OnHeroUpgraded.Remove(this, &WheelUnit::OnHeroUpgraded);
    GameEventBus::OnChangeNewHero.Remove(this, &WheelUnit::OnChangeNewHero);
    GameEventBus::OnHeroTrial.Remove(this, &WheelUnit::OnHeroTrial);
    GameEventBus::OnBuyBattlePassSuccess.Remove(this, &WheelUnit::OnBuyBattlePassSuccess);
    GameEventBus::OnChangeNewGun.Remove(this, &WheelUnit::SetGun);
    GameEventBus::OnPetSlotChange.Remove(this, &WheelUnit::SetPet);
  }
}

// ---------------------------------------------------------------- turn and release

void WheelUnit::TurnAndFire(float dt) {
  // Needs variable to be set, as it is read without a check. While cards drop in, the target is 0
  // and the wheel brakes to a stop; in other states it is the full turning speed.
  const float target = currentState == WheelState::SpawningCard ? 0.f : 360.f / std::max(variable->TurnDuration, 0.01f);
  // The speed closes a share of the gap each frame, twice as large when speeding up as when
  // braking. With a SpeedChangeRate of 1 and dt of 0.02, that is 20% against 10%. Clamp01 stops a
  // long frame from overshooting the target.
  const float factor = target > turnSpeed ? 10.f : 5.f;
  turnSpeed += (target - turnSpeed) * eng::Mathf::Clamp01(variable->SpeedChangeRate * factor * dt);
  // Easing by a share of the gap would creep towards the target without reaching it, so the last 5
  // degrees per second are skipped. This is also what lets a braking wheel come to a full stop.
  if (std::fabs(turnSpeed - target) < 5.f) turnSpeed = target;
  if (target == 0.f && turnSpeed <= 0.01f) {
    turnSpeed = 0.f;
    return;
  }
  if (degreesPerSlot <= 0.f) return;
  angleSinceTrigger += turnSpeed * dt;
  // A loop, because a long frame can pass several slots. At 45 degrees per slot, 100 degrees
  // gathered release two slots and carry 10 over, so no turn is lost. The index moves on after the
  // release, so SpawnFromSlot gets the slot now at the trigger.
  while (angleSinceTrigger >= degreesPerSlot) {
    angleSinceTrigger -= degreesPerSlot;
    SpawnFromSlot(currentSlotIndex);
    currentSlotIndex = (currentSlotIndex + 1) % RingSize();
  }
}

// Switches both the slot's own outline object and those of its cards. The two lists are checked
// separately because outlineSlots comes from the designer and may be shorter than the ring.
void WheelUnit::SetSlotOutline(int slot, bool on) {
  if (slot < 0 || slot >= RingSize()) return;
  if (slot < static_cast<int>(outlineSlots.size()))
    if (eng::GameObject* o = outlineSlots[static_cast<std::size_t>(slot)].Get()) o->SetActive(on);
  if (slot < static_cast<int>(slotCards.size()))
    for (const auto& c : slotCards[static_cast<std::size_t>(slot)])
      if (CardUnit* card = c.Get()) card->SetEnableOutline(on);
}

void WheelUnit::RefreshAnchors() {
  // An anchor shows while its slot holds at least one card, and anchors beyond the ring stay
  // hidden. Call it after any change to slotCards, since nothing here watches the arrays.
  for (std::size_t k = 0; k < anchorObjects.size(); ++k)
    if (eng::GameObject* go = anchorObjects[k].Get()) go->SetActive(k < slotCards.size() && !slotCards[k].empty());
}

void WheelUnit::SpawnFromSlot(int slot) {
  const int ring = RingSize();
  if (slot < 0 || slot >= ring) return;
  // The previous slot wraps round: in a ring of 8, slot 0 clears slot 7. Off comes before on
  // because in a ring of one both are the same slot, which must end up lit.
  SetSlotOutline((slot - 1 + ring) % ring, false);
  SetSlotOutline(slot, true);
  // An empty slot still moves the outline on, but makes no sound, animation, arrow kick or unit.
  if (slot >= static_cast<int>(slotCardData.size()) || slotCardData[static_cast<std::size_t>(slot)].empty()) return;
  if (variable->TriggerSfx != AudioClipName::None)
    if (SoundManager* s = SoundManager::Instance()) s->PlayOneShot(variable->TriggerSfx);
  if (variable->PlayTriggerVibration)
    if (VibrationManager* v = VibrationManager::Instance()) v->ExecuteVibrationSingle(variable->VibrationStrength);
  if (IAnimator* a = pack.Animator.Get()) a->PlayAnimation(AnimationType::Attack, 0.5f, nullptr);
  KickArrow();

  const eng::Transform* spawn = unitSpawnPoint.Get();
  const eng::Vector3 base = spawn ? spawn->position() : transform()->position();
  const eng::Transform* body = fullBody.Get();
  const eng::Vector3 right = body ? body->right() : transform()->right();
  const eng::Quaternion rotation = eng::Quat::LookRotation(eng::Vec3::forward);
  // A copy: a unit's set-up may reach back into the wheel.
  const std::vector<CardData> cards = slotCardData[static_cast<std::size_t>(slot)];
  const float space = variable->UnitHorizontalSpace;
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    const CardData& card = cards[static_cast<std::size_t>(i)];
    CharacterUnit* unitTemplate = ResolveData(card.Type, card.Id).unit;
    if (unitTemplate == nullptr) continue;
    // Centres the row on the spawn point along the wheel's right: three cards 2 apart stand at -2,
    // 0 and 2. The row is laid out for all n cards, so one whose unit does not resolve leaves a
    // gap rather than shifting the others.
    const float offset = space * static_cast<float>(i) - space * static_cast<float>(n - 1) * 0.5f;
    CharacterUnit* unit = Pools::PoolSystem::Spawn(unitTemplate, base + right * offset, rotation, nullptr);
    if (unit) unit->Initialize(card.Id, card.Level);
  }
}

// ---------------------------------------------------------------- adding cards

// A card model from its pool at the slot's origin, with the hero glow moved to it when the
// card has one.
CardUnit* WheelUnit::PlaceCardModel(const CardVisuals& v, int slot, int id, int level) {
  eng::Transform* at = SlotTransform(slot);
  CardUnit* card = Pools::PoolSystem::Spawn(v.card, std::nullopt, std::nullopt, at);
  if (card == nullptr) return nullptr;
  card->transform()->SetLocalScale(eng::Vec3::one);
  if (v.vfx) {
    // There is a single glow, so the old one goes back to its pool before the new one is spawned.
    // The glow hangs from the slot and not from the card, and therefore does not leave with the
    // card model.
    if (VisualEffect* old = heroVfx.Get()) Pools::PoolSystem::Despawn(old);
    VisualEffect* fx = Pools::PoolSystem::Spawn(v.vfx, std::nullopt, std::nullopt, at);
    if (fx) fx->transform()->SetLocalScale(eng::Vec3::one);
    heroVfx = fx;
  }
  card->Initialize(id, level, v.material, v.sprite);
  return card;
}

void WheelUnit::AddCards(const std::vector<CardSpawnRequestData>& requests, CardSpawnEffectType effect,
                         eng::Vector3 flyInSourcePosition) {
  if (requests.empty() || !variable || slotCards.empty()) return;
  // The state changes before any card is placed, so TurnAndFire starts braking at once.
  // FinishArrivalCheck sets it back to Active when the drops are done.
  if (effect == CardSpawnEffectType::Drop && currentState != WheelState::SpawningCard)
    SetState(WheelState::SpawningCard);
  // Each call gets its own batch number, so overlapping calls count their landings separately. The
  // reference b stays valid while other batches come and go, as std::map does not move its
  // elements.
  const int batch = nextBatch_++;
  ArrivalBatch& b = arrivals_[batch];
  b.drop = effect == CardSpawnEffectType::Drop;
  std::vector<eng::Ref<CardUnit>> queue;
  for (const CardSpawnRequestData& request : requests) {
    if (request.Amount <= 0) continue;
    const CardVisuals v = ResolveData(request.CardType, request.Id);
    if (v.card == nullptr || v.unit == nullptr) continue;
    for (int n = 0; n < request.Amount; ++n) {
      // Cards go round the ring and then start a new layer. In a ring of 8, the card placed when 8
      // are already there goes to slot 0 again, one LayerHeight up. RemoveCard reverses this same
      // formula.
      const int k = placedCardCount % RingSize();
      CardUnit* card = PlaceCardModel(v, k, request.Id, request.Level);
      if (card == nullptr) continue;
      allCards.emplace_back(card);
      slotCards[static_cast<std::size_t>(k)].emplace_back(card);
      slotCardData[static_cast<std::size_t>(k)].push_back(CardData{request.CardType, request.Id, request.Level});
      placedCardCount += 1;
      const int p = static_cast<int>(slotCards[static_cast<std::size_t>(k)].size()) - 1;
      const float restY = variable->LayerHeight * static_cast<float>(p);
      eng::Transform* ct = card->transform();
      // Cards placed at once are not queued, so they do not count as pending.
      if (effect == CardSpawnEffectType::None) {
        ct->SetLocalPosition(eng::Vector3(0.f, restY, 0.f));
        ct->SetLocalRotation(eng::kIdentityRotation);
        ct->SetLocalScale(eng::Vec3::one);
        continue;
      }
      Arrival a;
      a.card = card;
      a.batch = batch;
      a.slot = k;
      a.restY = restY;
      a.flyIn = effect == CardSpawnEffectType::FlyIn;
      if (a.flyIn) {
        // A flying card is taken off its slot, because it moves in world space until SnapToSlot
        // puts it back. The arrays above already list it as a member of the slot, so the slot can
        // release its unit while the model is still on its way.
        ct->SetParent(nullptr, true);
        ct->SetPosition(flyInSourcePosition);
        ct->SetRotation(eng::kIdentityRotation);
        ct->SetLocalScale(eng::Vector3(0.3f));
      } else {
        ct->SetLocalPosition(eng::Vector3(0.f, restY + variable->DropHeight, 0.f));
        ct->SetLocalRotation(eng::kIdentityRotation);
      }
      inFlight_.push_back(std::move(a));
      queue.emplace_back(card);
    }
  }
  RefreshAnchors();
  // The count is set before any motion starts, so each landing has a number to count down from.
  // The cards then start one after another: with a DelayPerCard of 0.1, the third waits 0.2.
  b.pending = static_cast<int>(queue.size());
  for (std::size_t i = 0; i < queue.size(); ++i) PlayArrival(queue[i].Get(), variable->DelayPerCard * static_cast<float>(i), flyInSourcePosition);
  // Closes the batch at once when nothing is in flight, either because the cards were placed
  // directly or because no request resolved. Without it, a drop that placed no card would leave
  // the wheel in SpawningCard.
  FinishArrivalCheck(batch);
}

// The pointer leads into the inFlight_ vector and is good only until an arrival is added or
// erased. Look it up again after anything that may land a card.
WheelUnit::Arrival* WheelUnit::FindArrival(const CardUnit* card) {
  for (Arrival& a : inFlight_)
    if (a.card.Get() == card) return &a;
  return nullptr;
}

void WheelUnit::PlayArrival(CardUnit* card, float delay, eng::Vector3 source) {
  Arrival* a = FindArrival(card);
  if (a == nullptr) return;
  eng::Transform* ct = card->transform();
  const float restY = a->restY;
  const WheelVariable v = *variable;
  eng::Ref<CardUnit> ref(card);
  if (!a->flyIn) {
    const float startY = restY + v.DropHeight;
    auto sounded = std::make_shared<bool>(false);
    // The fall runs in the slot's local space, so the card follows the turning wheel on its way
    // down. The shared flag makes the sound play once, at 70% of the way: falling from 5 to 0,
    // that is when y reaches 1.5. With no distance to fall, progress counts as complete, which
    // avoids dividing by zero.
    a->tweens.push_back(eng::Tween::FromTo<float>(card, startY, restY, v.DropDuration,
                                                  [ct, startY, restY, sounded, clip = v.DropCardSfx](float y) {
                                                    ct->SetLocalPosition(eng::Vector3(0.f, y, 0.f));
                                                    const float span = restY - startY;
                                                    const float progress = span != 0.f ? (y - startY) / span : 1.f;
                                                    if (!*sounded && progress >= 0.7f) {
                                                      *sounded = true;
                                                      if (clip != AudioClipName::None)
                                                        if (SoundManager* s = SoundManager::Instance()) s->PlayOneShot(clip);
                                                    }
                                                  })
                              .SetEase(v.DropEase)
                              .SetDelay(delay)
                              .OnComplete([this, ref] { CardLanded(ref.Get()); }));
    return;
  }
  const int slot = a->slot;
  a->tweens.push_back(eng::Tween::FromTo<float>(card, 0.5f, 1.f, v.FlyInDuration,
                                                [ct](float s) { ct->SetLocalScale(eng::Vector3(s)); })
                          .SetEase(eng::Ease::OutBack)
                          .SetDelay(delay)
                          .OnComplete([ct] { ct->SetLocalScale(eng::Vec3::one); }));
  a->tweens.push_back(
      eng::Tween::FromTo<float>(card, 0.f, 1.f, v.FlyInDuration,
                                [this, ct, source, slot, restY, height = v.DropHeight](float t) {
                                  // The target is worked out anew on each step, since the wheel
                                  // rolls and turns during the flight. A fixed target would leave
                                  // the card behind.
                                  eng::Transform* st = SlotTransform(slot);
                                  const eng::Vector3 target = st->TransformPoint(eng::Vector3(0.f, restY, 0.f));
                                  // The added height is a parabola that is 0 at both ends and
                                  // peaks halfway: with a height of 2, it is 1.5 at t = 0.25 and 2
                                  // at t = 0.5.
                                  ct->SetPosition(eng::Vec3::Lerp(source, target, eng::Mathf::Clamp01(t)) +
                                                  eng::Vec3::up * (height * 4.f * t * (1.f - t)));
                                  ct->SetRotation(eng::Quat::Slerp(eng::kIdentityRotation, st->rotation(), t));
                                })
          .SetEase(v.FlyInMovementEase)
          .SetDelay(delay)
          .OnComplete([this, ref] {
            CardUnit* c = ref.Get();
            // The arrival is looked up again by card, because entries may have shifted since the
            // flight began or this one may have been cancelled.
            Arrival* arr = c ? FindArrival(c) : nullptr;
            if (arr == nullptr) return;
            SnapToSlot(*arr);
            // The bounce is stored with the arrival so that CancelArrival can stop it too. The
            // card counts as landed when the bounce ends, not when it touches the slot.
            arr->tweens.push_back(Bounce(c, arr->restY, variable->StartHeight, variable->TotalDuration, [this, ref] {
              CardLanded(ref.Get());
            }));
          }));
}

// Each hop rises for half its time and falls for the other half, then height and time shrink by
// their decay. From height 1 with a decay of 0.5, the hops reach 1, 0.5 and 0.25. The setter is
// made inside the loop because it captures that hop's own height by value.
eng::Tween WheelUnit::Bounce(CardUnit* card, float restY, float firstHeight, float firstDuration,
                             std::function<void()> onDone) {
  eng::Transform* ct = card->transform();
  eng::Sequence s = eng::Sequence::Create(card);
  float h = firstHeight;
  float d = firstDuration;
  for (int hop = 0; hop < variable->BounceCount; ++hop) {
    auto set = [ct, restY, h](float t) { ct->SetLocalPosition(eng::Vector3(0.f, restY + h * t, 0.f)); };
    s.Append(eng::Tween::FromTo<float>(0.f, 1.f, d * 0.5f, set).SetEase(variable->FlyInBounceUpEase));
    s.Append(eng::Tween::FromTo<float>(1.f, 0.f, d * 0.5f, set).SetEase(variable->FlyInBounceDownEase));
    h *= variable->HeightDecay;
    d *= variable->TimeDecay;
  }
  s.OnComplete(std::move(onDone));
  return s;
}

void WheelUnit::SnapToSlot(const Arrival& a) {
  CardUnit* card = a.card.Get();
  if (card == nullptr) return;
  eng::Transform* ct = card->transform();
  // The world pose is not kept on purpose: the lines below write the full local pose, so the card
  // sits exactly in its layer whatever the flight left behind.
  ct->SetParent(SlotTransform(a.slot), false);
  ct->SetLocalPosition(eng::Vector3(0.f, a.restY, 0.f));
  ct->SetLocalRotation(eng::kIdentityRotation);
  ct->SetLocalScale(eng::Vec3::one);
}

void WheelUnit::CardLanded(CardUnit* card) {
  for (std::size_t i = 0; i < inFlight_.size(); ++i) {
    if (inFlight_[i].card.Get() != card) continue;
    // The batch number is copied out before the erase destroys the entry. A card with no entry
    // falls through the loop, so landing the same card twice does not lower the count twice.
    const int batch = inFlight_[i].batch;
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    auto it = arrivals_.find(batch);
    if (it != arrivals_.end()) it->second.pending -= 1;
    FinishArrivalCheck(batch);
    return;
  }
}

// A card leaving the ring while it still arrives: its motion stops where the card is, and it
// counts as landed so a drop never holds the wheel for good.
void WheelUnit::CancelArrival(CardUnit* card) {
  Arrival* a = FindArrival(card);
  if (a == nullptr) return;
  for (eng::Tween& t : a->tweens) t.Kill();
  // Flying cards have no parent, so they are put in their slot first; dropping cards already hang
  // from it. This must come before CardLanded, which erases the entry that a points to.
  if (a->flyIn) SnapToSlot(*a);
  CardLanded(card);
}

void WheelUnit::FinishArrivalCheck(int batch) {
  auto it = arrivals_.find(batch);
  if (it == arrivals_.end() || it->second.pending > 0) return;
  const bool drop = it->second.drop;
  // The batch leaves the map before the search below, otherwise a finished drop would find itself
  // and keep the wheel waiting.
  arrivals_.erase(it);
  if (!drop) return;
  // The wheel rolls on once no drop is left in the air.
  for (const auto& [id, other] : arrivals_)
    if (other.drop) return;
  // The wheel is woken only out of SpawningCard. A change to another state during the drop is left
  // as it is.
  if (currentState == WheelState::SpawningCard) SetState(WheelState::Active);
}

// ---------------------------------------------------------------- removing cards

void WheelUnit::RemoveCard(int amount) {
  if (amount < 1 || allCards.empty()) return;
  const int count = CardCount();
  const GameplayMode mode = GameplayStatic::CurrentGameplayStatic;
  const bool challenge = mode == GameplayMode::WaveDefense || mode == GameplayMode::TowerAttack;
  if (!challenge) {
    // Outside the challenges, nothing is removed when a single ordinary card is left, with or
    // without the hero beside it.
    if (count <= (hasHeroCard ? 2 : 1)) return;
  } else if (amount >= count) {
    if (GameplayManager* gm = GameplayManager::Instance()) gm->EndChallenge(false);
  }
  // The count is read afresh and not taken from above, as ending the challenge may have changed
  // the ring in between.
  const int remove = std::min(amount, CardCount());
  for (int i = 0; i < remove && !allCards.empty(); ++i) {
    const int before = CardCount();
    eng::Ref<CardUnit> last = allCards.back();
    allCards.pop_back();
    // The newest card goes first, and its slot follows from the count as in AddCards: with 10
    // cards in a ring of 8, card index 9 sits in slot 1. If that slot's top card is a different
    // one, the ring is searched for the slot that has this card on top.
    int k = (before - 1) % RingSize();
    auto& cards = slotCards[static_cast<std::size_t>(k)];
    if (cards.empty() || !(cards.back() == last)) {
      for (int s = 0; s < RingSize(); ++s)
        if (!slotCards[static_cast<std::size_t>(s)].empty() && slotCards[static_cast<std::size_t>(s)].back() == last) k = s;
    }
    if (!slotCards[static_cast<std::size_t>(k)].empty()) slotCards[static_cast<std::size_t>(k)].pop_back();
    if (!slotCardData[static_cast<std::size_t>(k)].empty()) slotCardData[static_cast<std::size_t>(k)].pop_back();
    placedCardCount = std::max(0, placedCardCount - 1);
    if (CardUnit* card = last.Get()) {
      // Its arrival has to end before the throw starts, or two motions would move the same card.
      // By now the card is out of all the arrays, so a landing that wakes the wheel no longer
      // finds it there.
      CancelArrival(card);
      card->PlayEffect(EffectType::Die, 0.5f);
      ThrowOff(card);
    }
    RefreshAnchors();
  }
}

// Throws the card behind the wheel along an arc, lets it bounce and slide once, then returns it to
// its pool. The card must already be out of the arrays, because nothing here touches them.
void WheelUnit::ThrowOff(CardUnit* card) {
  eng::Transform* ct = card->transform();
  // The world pose is kept, so the throw starts where the card was seen. From here on it no longer
  // moves with the wheel.
  ct->SetParent(nullptr, true);
  const eng::Vector3 start = ct->position();
  const eng::Quaternion startRot = ct->rotation();
  const eng::Transform* body = fullBody.Get();
  const eng::Transform* from = body ? body : transform();
  // Backwards, up to 30 degrees to either side, so cards removed together spread out.
  const eng::Vector3 dir = Yaw(eng::Random::Range(-30.f, 30.f)) * -from->forward();
  eng::Vector3 landing = from->position() + dir * variable->RemoveThrowDistance;
  landing.y = variable->TargetGroundY;
  const eng::Quaternion landingRot = Yaw(eng::Random::Range(0.f, 360.f));
  const float jump = variable->RemoveJumpHeight;
  // A direction of almost no length cannot be normalised, so the slide is dropped and the card
  // bounces on the spot.
  eng::Vector3 slideDir = eng::Vec3::Magnitude(dir) < 0.00001f ? eng::Vec3::zero : eng::Vec3::Normalize(dir);
  eng::Vector3 final = landing + slideDir * variable->BounceSlideDist;
  final.y = variable->TargetGroundY;
  const float ground = variable->TargetGroundY;
  const float bounce = variable->BounceHeight;
  eng::Ref<CardUnit> ref(card);
  eng::Sequence s = eng::Sequence::Create(card);
  s.Append(eng::Tween::FromTo<float>(0.f, 1.f, variable->RemoveDuration, [=](float t) {
            const float c = eng::Mathf::Clamp01(t);
            ct->SetPosition(eng::Vec3::Lerp(start, landing, c) + eng::Vec3::up * (jump * 4.f * t * (1.f - t)));
            // The factor c * c * (3 - 2c) starts and ends the turn gently: at c = 0.25 only about
            // 16% of it is done.
            ct->SetRotation(eng::Quat::Slerp(startRot, landingRot, c * c * (3.f - 2.f * c)));
          }).SetEase(eng::Ease::Linear));
  s.Append(eng::Tween::FromTo<float>(0.f, 1.f, variable->BounceDuration, [=](float t) {
            const eng::Vector3 xz = eng::Vec3::LerpUnclamped(landing, final, t);
            ct->SetPosition(eng::Vector3(xz.x, ground + bounce * 4.f * t * (1.f - t), xz.z));
            ct->SetRotation(landingRot);
          }).SetEase(eng::Ease::OutQuad));
  s.OnComplete([ref] {
    if (CardUnit* c = ref.Get()) Pools::PoolSystem::Despawn(c);
  });
}

void WheelUnit::ReturnAllCards() {
  for (auto it = allCards.rbegin(); it != allCards.rend(); ++it)
    if (CardUnit* card = it->Get()) {
      // Arrivals end before the card goes back, so a pooled card is not still moved by its old
      // tweens or left in inFlight_.
      CancelArrival(card);
      Pools::PoolSystem::Despawn(card);
    }
  allCards.clear();
  for (auto& s : slotCards) s.clear();
  for (auto& s : slotCardData) s.clear();
  placedCardCount = 0;
}

int WheelUnit::KeepHeroCardOnly() {
  const bool keep = hasHeroCard && !allCards.empty() && !slotCards.empty() && !slotCards[0].empty() &&
                    !slotCardData[0].empty();
  eng::Ref<CardUnit> hero = keep ? allCards.front() : eng::Ref<CardUnit>();
  const CardData heroData = keep ? slotCardData[0].front() : CardData{};
  // Walks from the newest card down and stops at index 1 when the hero is kept, or at index 0 when
  // it is not. Testing i-- before the body is what lets an unsigned index count down to the end.
  for (std::size_t i = allCards.size(); i-- > (keep ? 1u : 0u);)
    if (CardUnit* card = allCards[i].Get()) {
      CancelArrival(card);
      Pools::PoolSystem::Despawn(card);
    }
  allCards.clear();
  for (auto& s : slotCards) s.clear();
  for (auto& s : slotCardData) s.clear();
  placedCardCount = 0;
  // The hero was copied out above, so the arrays can be cleared and rebuilt with it as the only
  // entry. Its model is not moved or respawned. With placedCardCount at 1, the next card goes to
  // slot 1, or on top of the hero in a ring of one.
  if (keep) {
    allCards.push_back(hero);
    slotCards[0].push_back(hero);
    slotCardData[0].push_back(heroData);
    placedCardCount = 1;
  }
  return placedCardCount;
}

void WheelUnit::PlayUpgradeEffect() {
  eng::Transform* body = fullBody.Get();
  eng::Transform* at = body ? body : transform();
  if (IEffector* e = pack.Effector.Get()) e->PlayEffect(EffectType::Upgrade, at->position(), at->rotation(), at, 0.5f, nullptr);
}

// ---------------------------------------------------------------- rebuilds and hooks

void WheelUnit::OnBoostWheelCard() {
  const WheelData* wd = CurrentWheelData();
  if (wd == nullptr || !variable || slotCards.empty()) return;
  const int level = wd->CardLevel;
  // Taken before KeepHeroCardOnly resets the count. The difference is the number of ordinary cards
  // to rebuild: of 10 with a hero, 9 are replaced at the new level.
  const int old = placedCardCount;
  const int kept = KeepHeroCardOnly();
  if (old - kept > 0) {
    const std::vector<CardSpawnRequestData> cards{CardSpawnRequestData(level, old - kept, CardType::Character)};
    AddCards(cards, CardSpawnEffectType::None);
  }
  RefreshAnchors();
  PlayUpgradeEffect();
  // Compared for equality, so the unlock is sent on the boost that finds level 10 and not on later
  // ones.
  if (level == kBoostAchievementLevel) GameServicesSystem::Unlock(AchievementIds::Get(AchievementIds::achievement_evolutionary_steps));
}

// Raises each card by its own id and level, unlike OnBoostWheelCard, which gives all of them the
// saved level. The requests are gathered first, because KeepHeroCardOnly sends the cards they are
// read from back to the pool. One request per card keeps the order round the ring.
void WheelUnit::UpgradeCards() {
  if (allCards.empty()) return;
  std::vector<CardSpawnRequestData> next;
  for (std::size_t i = 0; i < allCards.size(); ++i) {
    // The kept hero card is not rebuilt.
    if (i == 0 && hasHeroCard) continue;
    if (CardUnit* card = allCards[i].Get()) next.emplace_back(card->Id + 1, card->Level + 1, 1, CardType::Character);
  }
  KeepHeroCardOnly();
  AddCards(next, CardSpawnEffectType::None);
  RefreshAnchors();
  PlayUpgradeEffect();
}

void WheelUnit::OnAddWheelCard() {
  const WheelData* wd = CurrentWheelData();
  if (wd == nullptr) return;
  const std::vector<CardSpawnRequestData> card{CardSpawnRequestData(wd->CardLevel, 1, CardType::Character)};
  AddCards(card, CardSpawnEffectType::FlyIn, UIExtraCardButton::GetTransformPosition());
}

void WheelUnit::OnClaimX2CardAds(int amount) {
  const auto& pd = DataManager::PlayerData;
  if (pd && pd->WheelData) {
    const std::vector<CardSpawnRequestData> cards{CardSpawnRequestData(pd->WheelData->CardLevel, amount, CardType::Character)};
    // The cards fall as in a drop, but the batch is not marked as one, so the wheel keeps rolling
    // and releasing units meanwhile.
    AddCards(cards, CardSpawnEffectType::DropWithoutAction);
  }
  // OnCampaignSetup reads this flag and adds two cards, so the claim carries over when the wheel
  // is set up again.
  if (GameplayManager* gm = GameplayManager::Instance()) gm->HasSpawnCardFromX2Button = true;
}

void WheelUnit::OnBuyBattlePassSuccess() {
  // Lets the extra cards in once, however often the purchase event is raised on this wheel.
  if (premiumPassApplied) return;
  premiumPassApplied = true;
  const auto& pd = DataManager::PlayerData;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!pd || !pd->WheelData || !holder || !holder->BattlePassConfigSO) return;
  const std::vector<CardSpawnRequestData> cards{CardSpawnRequestData(
      pd->WheelData->CardLevel, holder->BattlePassConfigSO->PremiumExtraCards, CardType::Character)};
  AddCards(cards, CardSpawnEffectType::None);
}

// Reads the bottom card of slot 0, where the campaign set-up puts the hero. Returns 0 when that
// slot is empty.
int WheelUnit::CurrentHeroId() const {
  if (slotCardData.empty() || slotCardData[0].empty()) return 0;
  return slotCardData[0].front().Id;
}

void WheelUnit::OnHeroUpgraded(int heroId) {
  if (!hasHeroCard || allCards.empty() || slotCardData.empty() || slotCardData[0].empty()) return;
  CardData& first = slotCardData[0].front();
  // Only the data changes and the model stays. SpawnFromSlot reads the data, so the next release
  // from slot 0 already uses the new level.
  if (first.Id == heroId) first = CardData{CardType::Hero, heroId, DataManager::GetHeroLevel(heroId)};
}

void WheelUnit::OnChangeNewHero(int heroId) { ReplaceHeroCard(heroId, DataManager::GetHeroLevel(heroId)); }
void WheelUnit::OnHeroTrial(int heroId, int level) { ReplaceHeroCard(heroId, level); }

// Swaps the front entry of all three arrays in place, so the other cards keep their slots and
// layers and placedCardCount stays right. It does nothing when that hero is already seated, so a
// trial at another level of the same hero changes nothing.
void WheelUnit::ReplaceHeroCard(int heroId, int level) {
  if (!hasHeroCard || allCards.empty() || !variable) return;
  if (slotCards.empty() || slotCards[0].empty() || slotCardData[0].empty()) return;
  if (slotCardData[0].front().Id == heroId) return;
  const CardVisuals v = ResolveData(CardType::Hero, heroId);
  if (v.card == nullptr) return;
  if (CardUnit* old = slotCards[0].front().Get()) {
    CancelArrival(old);
    Pools::PoolSystem::Despawn(old);
  }
  CardUnit* card = PlaceCardModel(v, 0, heroId, level);
  if (card == nullptr) return;
  allCards.front() = card;
  slotCards[0].front() = card;
  slotCardData[0].front() = CardData{CardType::Hero, heroId, level};
  eng::Transform* ct = card->transform();
  ct->SetLocalPosition(eng::Vector3(0.f, variable->DropHeight, 0.f));
  const float height = variable->DropHeight;
  auto sounded = std::make_shared<bool>(false);
  eng::Ref<CardUnit> ref(card);
  // This drop is not recorded as an arrival, so it neither stops the wheel nor counts in a batch.
  // The tween belongs to the wheel and not to the card, which is why each step checks that the
  // card still exists.
  eng::Tween::FromTo<float>(this, height, 0.f, variable->DropDuration,
                            [ref, height, sounded, clip = variable->DropCardSfx](float y) {
                              CardUnit* c = ref.Get();
                              if (c == nullptr) return;
                              c->transform()->SetLocalPosition(eng::Vector3(0.f, y, 0.f));
                              const float progress = height != 0.f ? (height - y) / height : 1.f;
                              if (!*sounded && progress >= 0.7f) {
                                *sounded = true;
                                if (clip != AudioClipName::None)
                                  if (SoundManager* s = SoundManager::Instance()) s->PlayOneShot(clip);
                              }
                            })
      .SetEase(variable->DropEase)
      .OnComplete([this, ref] {
        if (CardUnit* c = ref.Get()) Bounce(c, 0.f, 1.f, 0.2f, nullptr);
      });
}

// ---------------------------------------------------------------- gun

void WheelUnit::SetGun(int gunId) {
  eng::Transform* mounted = currentGun.Get();
  eng::Transform* fallback = defaultGun.Get();
  // The default gun is part of the wheel and did not come from a pool, so it is hidden or shown
  // but not despawned.
  if (mounted && mounted != fallback) Pools::PoolSystem::Despawn(mounted);
  currentGun.Reset();
  if (!gunConfig)
    if (ConfigHolder* holder = ConfigHolder::Instance()) gunConfig = holder->GunConfigSO;
  eng::Transform* gunTemplate = nullptr;
  if (gunId >= 1 && gunConfig) gunTemplate = Resolve<eng::Transform>(gunConfig->GetGunData(gunId).GunPrefab);
  if (gunTemplate == nullptr) {
    if (fallback) fallback->gameObject()->SetActive(true);
    currentGun = fallback;
  } else {
    if (fallback) fallback->gameObject()->SetActive(false);
    // The default gun serves as the mounting mark: a pooled gun takes over its local position,
    // rotation and scale. Moving the default gun in the wheel's prefab therefore moves the others
    // too.
    const eng::Vector3 pos = fallback ? fallback->localPosition() : eng::Vec3::zero;
    const eng::Quaternion rot = fallback ? fallback->localRotation() : eng::kIdentityRotation;
    eng::Transform* anchor = gunAnchor.Get();
    eng::Transform* gun = Pools::PoolSystem::Spawn(gunTemplate, std::nullopt, std::nullopt, anchor ? anchor : transform(), pos, rot);
    if (gun) gun->SetLocalScale(fallback ? fallback->localScale() : eng::Vec3::one);
    currentGun = gun;
  }
  eng::Transform* gun = currentGun.Get();
  eng::Animator* animator = gun ? gun->gameObject()->GetComponentInChildren<eng::Animator>(true) : nullptr;
  if (animator == nullptr) return;
  for (const auto& entry : components)
    if (auto* anim = dynamic_cast<AnimationComponent*>(entry.component())) anim->UpdateAnimator(AnimationType::Attack, animator);
}

// ---------------------------------------------------------------- pets

void WheelUnit::SeatPets() {
  // Comes before the equipped list is read below, so the seats follow the list as it stands after
  // this call.
  DataManager::ValidateOfferPetSlot();
  for (auto& [seat, pet] : petMap)
    if (PetUnit* p = pet.Get()) {
      p->gameObject()->SetActive(false);
      Pools::PoolSystem::Despawn(p);
    }
  petMap.clear();
  if (!variable || variable->PetSlotOffset.empty()) return;
  int n = 0;
  if (variable->CustomPet) {
    n = 2;
  } else {
    const auto& pd = DataManager::PlayerData;
    if (!pd || !pd->PetData || !pd->PetData->PetEquippedList) return;
    n = static_cast<int>(pd->PetData->PetEquippedList->size());
  }
  // May run past the seats the wheel has; SetPet turns away a seat with no offset.
  for (int s = 0; s < n; ++s) SetPet(s);
}

// The second argument is ignored and the pet is read from the player data again. Whoever raises
// the slot event must therefore have stored the new pet first.
void WheelUnit::SetPet(int seat, int) {
  if (!variable || seat < 0 || seat >= static_cast<int>(variable->PetSlotOffset.size())) return;
  int id = 0;
  if (variable->CustomPet) {
    id = variable->CustomPetId;
  } else if (const auto& pd = DataManager::PlayerData; pd && pd->PetData && pd->PetData->PetEquippedList) {
    if (const std::int32_t* equipped = pd->PetData->PetEquippedList->TryGet(seat)) id = *equipped;
  }
  // The old pet leaves before the new id is tested, so an id of 0 or an unresolved prefab leaves
  // the seat empty rather than with the old pet.
  if (auto it = petMap.find(seat); it != petMap.end()) {
    if (PetUnit* p = it->second.Get()) {
      p->gameObject()->SetActive(false);
      Pools::PoolSystem::Despawn(p);
    }
    petMap.erase(it);
  }
  if (id <= 0) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const PetData* data = holder && holder->PetConfigSO ? holder->PetConfigSO->GetPetDataById(id) : nullptr;
  PetUnit* petTemplate = data ? Resolve<PetUnit>(data->Prefab) : nullptr;
  if (petTemplate == nullptr) return;
  eng::Transform* body = fullBody.Get();
  PetUnit* pet = Pools::PoolSystem::Spawn(petTemplate, std::nullopt, std::nullopt, body ? body : transform(),
                                          variable->PetSlotOffset[static_cast<std::size_t>(seat)]);
  if (pet == nullptr) return;
  pet->transform()->SetLocalScale(eng::Vec3::one);
  pet->Initialize(id);
  petMap[seat] = pet;
  pet->gameObject()->SetActive(true);
}

void WheelUnit::UnregisterPets() {
  for (auto& [seat, pet] : petMap)
    if (PetUnit* p = pet.Get()) PetSystem::UnregisterPet(p);
}

// ---------------------------------------------------------------- attack arrow

void WheelUnit::KickArrow() {
  eng::Transform* arrow = arrowModel.Get();
  if (arrow == nullptr || !variable) return;
  arrowMotion.Kill();
  // The kick adds to the angle the arrow has now, so quick releases push it further until the
  // limit holds it. With a force of 20 and a limit of 45, a kick at 10 goes to 30 and one at 30
  // stops at 45.
  const float to = eng::Mathf::Clamp(arrowBounceValue + variable->ArrowKickForce, -variable->ArrowMaxAngle,
                                     variable->ArrowMaxAngle);
  auto set = [this, arrow](float v) {
    // The current angle is stored at each step, so a kick that interrupts this one goes on from
    // where the arrow is and does not jump.
    arrowBounceValue = v;
    arrow->SetLocalRotation(arrowBaseRotation * Yaw(v));
  };
  eng::Sequence s = eng::Sequence::Create(this);
  s.Append(eng::Tween::FromTo<float>(arrowBounceValue, to, variable->KickDuration, set).SetEase(eng::Ease::OutQuad));
  s.Append(eng::Tween::FromTo<float>(to, 0.f, variable->ReturnDuration, set).SetEase(eng::Ease::OutQuad));
  arrowMotion = s;
}

void WheelUnit::SetAttackArrowActive(bool active) {
  SetObjectActive(arrowBody, active);
  SetObjectActive(bonusLine, active);
  SetObjectActive(arrowHead, active);
  SetObjectActive(limitLine, active);
}

void WheelUnit::AdjustAttackArrowSize(float baseLength, float bonusLength) {
  arrowSizeMotion.Kill();
  const float b = baseLength - 7.7f;
  auto setScaleZ = [](eng::Transform* t, float z) {
    eng::Vector3 s = t->localScale();
    s.z = z;
    t->SetLocalScale(s);
  };
  auto setPosZ = [](eng::Transform* t, float z) {
    eng::Vector3 p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
  };
  eng::Transform* body = arrowBody.Get();
  eng::Transform* bonus = bonusLine.Get();
  eng::Transform* head = arrowHead.Get();
  eng::Transform* limit = limitLine.Get();
  // The first call sets the parts directly, as there is no earlier size to move from; later calls
  // animate. With lengths 20 and 5, b is 12.3, the body scales to 9.3, the bonus line starts at
  // 13.5, the head sits at 18.5 and the limit line at 21.5.
  if (arrowSizeDirty) {
    if (body) setScaleZ(body, b - 3.f);
    if (bonus) {
      setScaleZ(bonus, bonusLength);
      setPosZ(bonus, b + 1.2f);
    }
    if (head) setPosZ(head, b + 1.2f + bonusLength);
    if (limit) setPosZ(limit, b + 4.2f + bonusLength);
    arrowSizeDirty = false;
    if (eng::GameObject* txt = maxRangeTxt.Get()) txt->SetActive(true);
    return;
  }
  if (eng::GameObject* txt = maxRangeTxt.Get()) txt->SetActive(false);
  // From where each part is now to its new place.
  auto tweenZ = [](eng::Transform* t, bool scale, float end) {
    // Starting from the part's present value means that a change during an earlier motion does not
    // jump back to the old size.
    const float from = scale ? t->localScale().z : t->localPosition().z;
    return eng::Tween::FromTo<float>(t, from, end, 0.3f, [t, scale](float z) {
             if (scale) {
               eng::Vector3 s = t->localScale();
               s.z = z;
               t->SetLocalScale(s);
             } else {
               eng::Vector3 p = t->localPosition();
               p.z = z;
               t->SetLocalPosition(p);
             }
           })
        .SetEase(eng::Ease::OutQuad);
  };
  if (body) tweenZ(body, true, b - 3.f);
  if (bonus) {
    tweenZ(bonus, true, bonusLength - 4.2f);
    tweenZ(bonus, false, b + 1.2f);
  }
  if (head) arrowSizeMotion = tweenZ(head, false, b + bonusLength - 4.2f);
  if (limit) tweenZ(limit, false, b + bonusLength - 1.2f);
}
