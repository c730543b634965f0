#pragma once
// The player's turning wheel: it rolls forward along the road, strafes with the drag, sweeps
// what lies between this frame's and the next frame's body position, and carries cards in a
// ring of slots that release crowd units as they pass the trigger.
//
// The sweep runs as a job between the update (which schedules it) and the late update (which
// completes it and routes the hits). It is announced to the collision system as a reader of
// its sorted arrays, so any registration while it is in flight completes it first; every path
// here that reads those arrays or schedules again completes it too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/jobs/JobHandle.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Tween.h"
#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/ComponentEvent.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"
#include "gameplay/wheel/CardData.h"
#include "gameplay/wheel/CardSpawnRequestData.h"
#include "gameplay/wheel/WheelState.h"
#include "data/config/WheelVariable.h"

namespace eng {
class Animator;
}  // namespace eng

class CardUnit;
struct CharacterListDataSO;
class CollisionSystem;
struct GunConfigSO;
struct HeroListDataSO;
class IAttacker;
class InputManager;
class PetUnit;
class VisualEffect;
struct WheelData;

class WheelUnit : public PoolEntity {
 public:
  // ---- designer references
  eng::Ref<eng::Transform> fullBody;  // strafes sideways: its local x is the steering offset
  eng::Ref<eng::Transform> unitSpawnPoint;
  std::shared_ptr<::GunConfigSO> gunConfig;
  eng::Ref<eng::Transform> defaultGun;
  eng::Ref<eng::Transform> gunAnchor;
  eng::Ref<eng::Transform> arrowModel;
  std::vector<eng::Ref<eng::GameObject>> anchorObjects;
  eng::Ref<eng::Transform> arrowBody;
  eng::Ref<eng::Transform> bonusLine;
  eng::Ref<eng::Transform> arrowHead;
  eng::Ref<eng::Transform> limitLine;
  eng::Ref<eng::GameObject> maxRangeTxt;
  std::shared_ptr<::WheelVariable> variable;
  std::vector<eng::Ref<eng::Transform>> preBakedSlots;
  std::vector<eng::Ref<eng::GameObject>> outlineSlots;
  std::vector<eng::Ref<eng::Animator>> animators;
  std::vector<InterfaceRef<IComponent>> components;

  // ---- movement (run time)
  WheelState currentState = WheelState::Idle;
  // Raised with the new state on every change; starts with one empty handler.
  ComponentEvent<WheelState> OnStateChanged;
  float currentForwardSpeed = 0.f;
  float turnSpeed = 0.f;
  float targetX = 0.f;
  float knockbackTimer = 0.f;
  eng::Vector3 knockbackStart{0.f};
  eng::Vector3 knockbackEnd{0.f};
  eng::Ref<InputManager> inputManager;  // found at set-up; found again when it died
  eng::Ref<CollisionSystem> collisionSystem;
  bool onSpeedBoard = false;
  eng::Vector3 nextPosition{0.f};
  float nextBodyX = 0.f;
  eng::JobHandle collisionJob;
  bool isJobScheduled = false;
  std::vector<std::int32_t> hitIndices;
  CapabilityPack pack;
  CapabilityFlags activeFlags = CapabilityFlags::None;
  bool componentsLoaded = false;

  // ---- cards (run time)
  float degreesPerSlot = 45.f;
  float angleSinceTrigger = 0.f;
  int currentSlotIndex = 0;
  std::vector<std::vector<CardData>> slotCardData;
  std::vector<std::vector<eng::Ref<CardUnit>>> slotCards;
  std::vector<eng::Ref<CardUnit>> allCards;
  int placedCardCount = 0;
  bool hasHeroCard = false;
  eng::Ref<VisualEffect> heroVfx;
  std::shared_ptr<const CharacterListDataSO> characterList;
  std::shared_ptr<const HeroListDataSO> heroList;
  eng::Ref<eng::Transform> currentGun;
  std::map<int, eng::Ref<PetUnit>> petMap;
  bool premiumPassApplied = false;
  float arrowBounceValue = 0.f;
  eng::Tween arrowMotion;
  eng::Quaternion arrowBaseRotation{1.f, 0.f, 0.f, 0.f};
  bool arrowSizeDirty = true;
  eng::Tween arrowSizeMotion;

  static void Fields(eng::FieldTable<WheelUnit>& t);

  // ---- engine hooks
  void Awake() override;
  void OnValidate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- state
  void SetActive();
  void SetIdle();
  void SetEnteringNewEra();
  void SetState(WheelState state);
  WheelState CurrentState() const { return currentState; }
  // Write the shared asset, not a copy.
  void SetForwardSpeed(float speed);
  void SetStrafeMultiplier(float multiplier);

  // ---- set-up
  void OnCampaignSetup();
  void OnWaveChallengeSetup(std::shared_ptr<::WheelVariable> wheelVariable,
                            std::shared_ptr<const CharacterListDataSO> characters, const WheelData& wheelData);
  void SetupWheelSlots() {}

  // ---- cards
  void AddCards(const std::vector<CardSpawnRequestData>& requests, CardSpawnEffectType effect,
                eng::Vector3 flyInSourcePosition = eng::Vector3(0.f));
  void RemoveCard(int amount);
  void UpgradeCards();
  int CurrentHeroId() const;
  void OnClaimX2CardAds(int amount);
  int CardCount() const { return static_cast<int>(allCards.size()); }
  void SpawnFromSlot(int slot);

  // ---- event-bus hooks
  void OnAddWheelCard();
  void OnBoostWheelCard();
  void OnBuyBattlePassSuccess();
  void OnHeroUpgraded(int heroId);
  void OnChangeNewHero(int heroId);
  void OnHeroTrial(int heroId, int level);
  void SetGun(int gunId);
  void SetPet(int seat, int petId = 0);

  // ---- attack arrow
  void SetAttackArrowActive(bool active);
  void AdjustAttackArrowSize(float baseLength, float bonusLength);

  // The wheel's attacker (from its components), or null.
  IAttacker* Attacker() const;

 private:
  // Movement and sweep
  void Move(float dt);
  void ScheduleSweep();
  void CompletePendingSweep();
  void ProcessSweepResults();
  // Turn and fire
  void TurnAndFire(float dt);
  void SetSlotOutline(int slot, bool on);
  void RefreshAnchors();
  void KickArrow();
  // Cards
  struct CardVisuals;
  CardVisuals ResolveData(CardType type, int id) const;
  CardUnit* PlaceCardModel(const CardVisuals& v, int slot, int id, int level);
  int RingSize() const;
  eng::Transform* SlotTransform(int slot) const;
  void CommonSetup();
  void FinishSetup(int gunId);
  void ThrowOff(CardUnit* card);
  void ReturnAllCards();
  // Returns every card but the hero card to its pool; the number of cards kept.
  int KeepHeroCardOnly();
  void ReplaceHeroCard(int heroId, int level);
  void PlayUpgradeEffect();
  void RegisterBusHooks(bool add);
  void LoadComponents();
  void InitComponents();
  InputManager* FindInput();
  CollisionSystem* FindCollision();
  void UnregisterPets();
  void SeatPets();
  const WheelData* CurrentWheelData() const;

  // A card on its way into its slot (dropped or flown in).
  struct Arrival {
    eng::Ref<CardUnit> card;
    int batch = 0;
    int slot = 0;
    float restY = 0.f;
    bool flyIn = false;
    std::vector<eng::Tween> tweens;
  };
  Arrival* FindArrival(const CardUnit* card);
  void PlayArrival(CardUnit* card, float delay, eng::Vector3 source);
  eng::Tween Bounce(CardUnit* card, float restY, float firstHeight, float firstDuration, std::function<void()> onDone);
  void SnapToSlot(const Arrival& a);
  void CardLanded(CardUnit* card);
  void CancelArrival(CardUnit* card);
  void FinishArrivalCheck(int batch);

  // Arrivals still flying per AddCards batch; a Drop batch returns the wheel to Active when
  // its last card lands.
  struct ArrivalBatch {
    int pending = 0;
    bool drop = false;
  };
  std::map<int, ArrivalBatch> arrivals_;
  // The frame whose update computed nextPosition (-1: none yet).
  int movedInFrame_ = -1;
  // What the pending sweep was asked, to run it again when the arrays changed under it.
  eng::Vector3 sweepStart_{0.f};
  eng::Vector3 sweepEnd_{0.f};
  eng::Vector2 sweepSize_{0.f};
  std::uint32_t sweepMask_ = 0;
  int sweepSync_ = 0;
  int nextBatch_ = 0;
  std::vector<Arrival> inFlight_;
  std::uint64_t hitSubscription_ = 0;
  bool busHooked_ = false;
};
