/*
 * Carries units along belts to capacity gates. AddCharactersToBelt picks a lane, reserves a slot
 * at the gate ahead and links a record at the lane's tail; ProcessLane then moves each record
 * through entry jump, ride and exit jump. Records circulate between the free stack and the lanes,
 * and RemoveNode is the way back to the stack. Gate lookups rely on the sorted lists that
 * SetupGates builds, so gates must be set before units are added.
 */
#include "gameplay/items/ConveyorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/ItemSoldiers.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {
// Eases from 0 to 1 with no speed at either end; u = 0.25 gives about 0.16.
float Smooth(float u) { return u * u * (3.f - 2.f * u); }
// A parabola that is 0 at both ends and reaches height at u = 0.5; height 2 at u = 0.25 gives 1.5.
float Arc(float height, float u) { return 4.f * height * u * (1.f - u); }
const eng::Quaternion kFaceRoad = eng::QuatFromEuler({0.f, 180.f, 0.f});
}  // namespace

// ---------------------------------------------------------------- records

CharacterUnit* ConveyorManager::BeltItem::Unit() const {
  if (!Belt.SameLife()) return nullptr;
  CharacterUnit* unit = Belt.Get();
  return unit->gameObject()->activeInHierarchy() ? unit : nullptr;
}

// Entry and exit jumps share the timer, inverse time and height, so IsJumping is cleared as the
// exit begins. A duration of zero or less falls back to an inverse time of 1 instead of dividing
// by zero.
void ConveyorManager::BeltItem::StartExitJump(float duration, float height) {
  ExitTarget = ReservedExitTarget;
  IsExiting = true;
  IsJumping = false;
  CharacterUnit* unit = Unit();
  ExitStartPos = unit ? unit->transform()->position() : eng::Vector3{};
  JumpTimer = 0.f;
  InverseJumpTime = duration > 0.f ? 1.f / duration : 1.f;
  JumpHeight = height;
  if (unit) unit->PlayAnimation(AnimationType::ConveyorJump, 0.5f, nullptr);
}

// This also wipes Next and Previous, so a linked record must be taken out of its lane first.
void ConveyorManager::BeltItem::Clear() {
  // Only the life it reserved: the gate may have taken the marker back and handed it out again.
  if (ReservedVfx.SameLife()) Pools::PoolExtensions::Despawn(ReservedVfx.Get());
  *this = BeltItem{};
}

void ConveyorManager::MakeItems(int n) {
  for (int i = 0; i < n; ++i) {
    // Each record has its own allocation, so the raw pointers in the stack and the lanes stay
    // valid when records_ grows.
    records_.push_back(std::make_unique<BeltItem>());
    beltItemPool.push_back(records_.back().get());
  }
}

ConveyorManager::BeltItem* ConveyorManager::TakeItem() {
  // Never runs dry: past the stack a new record is made.
  if (beltItemPool.empty()) MakeItems(1);
  BeltItem* item = beltItemPool.back();
  beltItemPool.pop_back();
  return item;
}

// The item must belong to this lane, or Head, Tail and Count go wrong. Neighbours are joined
// before Clear erases the links, and callers must read Next beforehand.
void ConveyorManager::RemoveNode(LaneData& lane, BeltItem* item) {
  if (item->Previous) item->Previous->Next = item->Next;
  else lane.Head = item->Next;
  if (item->Next) item->Next->Previous = item->Previous;
  else lane.Tail = item->Previous;
  --lane.Count;
  item->Clear();
  beltItemPool.push_back(item);
}

void ConveyorManager::ClearLanes() {
  for (LaneData& lane : lanes)
    while (lane.Head) RemoveNode(lane, lane.Head);
}

void ConveyorManager::ClearLevel() {
  if (ConveyorManager* conveyor = eng::FindFirstObjectByType<ConveyorManager>(true)) conveyor->ClearLanes();
}

// ---------------------------------------------------------------- life

void ConveyorManager::Awake() {
  MonoSingleton::Awake();
  records_.reserve(kPoolRoom);
  beltItemPool.reserve(kPoolRoom);
  MakeItems(kPoolPrefill);
  for (LaneData& lane : lanes) SetupGates(lane);
}

void ConveyorManager::OnDestroy() {
  // Done first, so that markers still reserved go back to their pool.
  ClearLanes();
  MonoSingleton::OnDestroy();
}

void ConveyorManager::Update() { Tick(eng::Time::deltaTime()); }

void ConveyorManager::Tick(float dt) {
  const float advance = dt * beltSpeed;
  for (LaneData& lane : lanes) ProcessLane(lane, dt, advance);
}

// ---------------------------------------------------------------- riding

void ConveyorManager::AddCharactersToBelt(const std::vector<eng::Ref<CharacterUnit>>& beltUnits, eng::Vector3 checkPos) {
  if (beltUnits.empty()) return;
  const int laneIndex = GetClosestLaneIndex(checkPos.x);
  if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size())) return;
  LaneData& lane = lanes[laneIndex];
  // New units queue behind the lane's last rider, then behind one another.
  BeltItem* previous = lane.Tail;
  for (const auto& ref : beltUnits) {
    CharacterUnit* unit = ref.Get();
    if (unit == nullptr) continue;
    const eng::Vector3 at = unit->transform()->position();
    // The first gate strictly beyond the unit: one at its own z is behind it already.
    const int gateCount = static_cast<int>(lane.gatePositions.size());
    int i = FindGateIndexBinary(lane.gatePositions, at.z);
    if (i < gateCount && lane.gatePositions[i] == at.z) ++i;
    float z = at.z + jumpForwardOffset;
    // CurrentZ keeps advancing during the entry jump, so the start is held back by that distance
    // plus 0.2. For a unit at 0 and a gate at 12, the defaults give min(10, 12 - 7.5 - 0.2) = 4.3,
    // and the jump ends near 11.8, just short of the gate.
    if (i < gateCount) z = std::min(z, lane.gatePositions[i] - beltSpeed * entryJumpDuration - 0.2f);
    // With the unit ahead at 4.3 and a spacing of 2, this one starts at 2.3 at most. A unit that
    // is leaving holds nobody back.
    if (previous != nullptr && !previous->IsExiting) z = std::min(z, previous->CurrentZ - minSpacing);

    BeltItem* item = TakeItem();
    // Searched again from the final z, because the limits above may have moved it behind an
    // earlier gate. With no gate ahead the index equals gateCount, which ProcessLane takes as no
    // target.
    const int g = FindGateIndexBinary(lane.gatePositions, z);
    item->TargetGateIndex = g;
    if (g < gateCount && g < static_cast<int>(lane.soldierIncreaseGates.size())) {
      if (CapacityIncreaseGate* gate = lane.soldierIncreaseGates[g].Get()) {
        VisualEffect* vfx = nullptr;
        item->TargetGate = gate;
        // The marker is kept in the record so that Clear can return it if the unit never reaches
        // the slot.
        item->ReservedExitTarget = gate->ReserveSlot(vfx);
        item->ReservedVfx = vfx;
      }
    }
    item->Belt = eng::Ref<CharacterUnit>(unit);
    item->CurrentZ = z;
    item->IsJumping = true;
    item->StartJumpPos = at;
    item->BeltFixedY = beltYOffset;
    item->JumpTimer = 0.f;
    item->InverseJumpTime = entryJumpDuration > 0.f ? 1.f / entryJumpDuration : 1.f;
    item->JumpHeight = jumpHeight;
    unit->PlayAnimation(AnimationType::ConveyorJump, 0.5f, nullptr);

    // Appending at the tail keeps the list in front-to-back order, which the spacing in
    // ProcessLane depends on.
    item->Previous = lane.Tail;
    if (lane.Tail) lane.Tail->Next = item;
    else lane.Head = item;
    lane.Tail = item;
    ++lane.Count;
    previous = item;
  }
}

void ConveyorManager::RotateYOnly(eng::Transform* t, eng::Vector3 from, eng::Vector3 to, float dt) const {
  const eng::Vector3 d{to.x - from.x, 0.f, to.z - from.z};
  // Moves shorter than about 0.03 keep the old rotation, which also avoids normalising a zero
  // vector.
  if (glm::dot(d, d) <= 0.001f) return;
  const eng::Quaternion look = eng::QuatLookRotation(glm::normalize(d));
  // The turn covers a share of the remaining angle: at 60 frames a second and speed 40 it is about
  // 0.67, and from 0.025 seconds a frame it is the whole angle.
  t->SetRotation(glm::slerp(t->rotation(), look, std::clamp(dt * rotationSpeed, 0.f, 1.f)));
}

// Runs from head to tail, so the unit ahead has already moved when the spacing of the next is
// worked out. A record is handled as exiting, as arriving at its gate or as riding, one of them
// per frame.
void ConveyorManager::ProcessLane(LaneData& lane, float dt, float advance) {
  const float laneX = BaseX() + lane.beltXOffset;
  const int gateCount = static_cast<int>(lane.gatePositions.size());
  BeltItem* item = lane.Head;
  while (item != nullptr) {
    // Taken first: the item may leave the lane below.
    BeltItem* next = item->Next;
    CharacterUnit* unit = item->Unit();

    if (item->IsExiting) {
      eng::Transform* target = item->ExitTarget.Get();
      // Either end of the jump may vanish midway; removing the record then also returns its
      // marker.
      if (unit == nullptr || target == nullptr) {
        RemoveNode(lane, item);
        item = next;
        continue;
      }
      item->JumpTimer += dt;
      const float u = item->JumpTimer * item->InverseJumpTime;
      eng::Transform* t = unit->transform();
      if (u >= 1.f) {
        unit->PlayAnimation(AnimationType::Idle, 0.5f, nullptr);
        t->SetPosition(target->position() + eng::Vector3(0.f, 0.2f, 0.f));
        t->SetLocalRotation(kFaceRoad);
        // Must come before RemoveNode, whose Clear would otherwise despawn the marker.
        item->ReservedVfx.Reset();  // the marker stays with the gate
        RemoveNode(lane, item);
      } else {
        const eng::Vector3 old = t->position();
        // The target is read anew each frame, so the jump still ends on a slot that moves.
        eng::Vector3 p = item->ExitStartPos + Smooth(u) * (target->position() - item->ExitStartPos);
        p.y += Arc(item->JumpHeight, u);
        t->SetPosition(p);
        RotateYOnly(t, old, p, dt);
      }
      item = next;
      continue;
    }

    // The entry jump must be over before a unit can arrive. The margin lets a gate at 12 take it
    // from 11.9.
    if (item->TargetGateIndex >= 0 && item->TargetGateIndex < gateCount && !item->IsJumping &&
        item->CurrentZ >= lane.gatePositions[item->TargetGateIndex] - 0.1f) {
      // A gate the wheel has already passed went back to its pool: it counts nobody now.
      CapacityIncreaseGate* gate = item->TargetGate.SameLife() ? item->TargetGate.Get() : nullptr;
      if (gate != nullptr && (gate->IsDespawning() || !gate->gameObject()->activeInHierarchy())) gate = nullptr;
      if (item->ReservedExitTarget && gate != nullptr && unit != nullptr) {
        // The jump start is recorded from the unit's current position before the gate is given the
        // unit.
        item->StartExitJump(exitJumpDuration, jumpHeight);
        gate->AddCharacter(unit);
      } else {
        // A soldier whose gate has gone would stand on the belt for the rest of the level.
        if (unit != nullptr && gate == nullptr) ItemSoldiers::ReturnToPool(unit);
        RemoveNode(lane, item);
      }
      item = next;
      continue;
    }

    float z = item->CurrentZ + advance;
    // If the unit ahead is now at 20 and the spacing is 2, this one gets no further than 18. An
    // exiting unit no longer blocks the belt.
    if (item->Previous != nullptr && !item->Previous->IsExiting) z = std::min(z, item->Previous->CurrentZ - minSpacing);
    item->CurrentZ = z;
    if (unit == nullptr) {
      RemoveNode(lane, item);
      item = next;
      continue;
    }
    eng::Transform* t = unit->transform();
    bool onBelt = !item->IsJumping;
    // The jump blends towards z, which is itself advancing, so the unit meets its belt position at
    // u = 1 without a step. The frame that ends the jump places it on the belt straight away.
    if (item->IsJumping) {
      item->JumpTimer += dt;
      const float u = item->JumpTimer * item->InverseJumpTime;
      if (u >= 1.f) {
        item->IsJumping = false;
        onBelt = true;
      } else {
        const float s = Smooth(u);
        const eng::Vector3 from = item->StartJumpPos;
        const eng::Vector3 old = t->position();
        const eng::Vector3 p{from.x + s * (laneX - from.x), from.y + s * (item->BeltFixedY - from.y) + Arc(item->JumpHeight, u),
                             from.z + s * (z - from.z)};
        t->SetPosition(p);
        RotateYOnly(t, old, p, dt);
      }
    }
    if (onBelt) {
      t->SetPosition({laneX, item->BeltFixedY, z});
      t->SetRotation(eng::kIdentityRotation);
    }
    item = next;
  }
}

void ConveyorManager::SetGatePositions(const std::vector<eng::Ref<ItemUnit>>* itemUnits, int laneIndex) {
  if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size())) return;
  LaneData& lane = lanes[laneIndex];
  lane.soldierIncreaseGates.clear();
  if (itemUnits == nullptr) return;
  // Other kinds of item, and empty handles, fail the cast and are left out.
  for (const auto& item : *itemUnits)
    if (auto* gate = dynamic_cast<CapacityIncreaseGate*>(item.Get())) lane.soldierIncreaseGates.emplace_back(gate);
  SetupGates(lane);
}

// Both lists must keep the same order, since one index serves both. Dead gates go first because
// the sort dereferences every entry. The z values are copies, so a gate that moves later needs
// another call.
void ConveyorManager::SetupGates(LaneData& lane) {
  lane.gatePositions.clear();
  auto& gates = lane.soldierIncreaseGates;
  gates.erase(std::remove_if(gates.begin(), gates.end(), [](const auto& g) { return !g; }), gates.end());
  std::stable_sort(gates.begin(), gates.end(),
                   [](const auto& a, const auto& b) { return a->Position().z < b->Position().z; });
  for (const auto& g : gates) lane.gatePositions.push_back(g->Position().z);
}

const ConveyorManager::LaneData* ConveyorManager::Lane(int laneIndex) const {
  if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size())) return nullptr;
  return &lanes[laneIndex];
}

float ConveyorManager::BaseX() const { return transform()->position().x; }

// In 10, 20, 30 a z of 20 gives 1, 21 gives 2 and 31 gives 3, the count. The positions must be
// sorted ascending.
int ConveyorManager::FindGateIndexBinary(const std::vector<float>& positions, float z) {
  // lower_bound: an exact hit is its own index, a miss the first larger one.
  return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), z) - positions.begin());
}

CapacityIncreaseGate* ConveyorManager::GetNextGateInLane(int laneIndex, float currentZ) const {
  const LaneData* lane = Lane(laneIndex);
  if (lane == nullptr) return nullptr;
  const int i = FindGateIndexBinary(lane->gatePositions, currentZ);
  // Both sizes are checked because SetGatePositions with a null list empties the gates but keeps
  // the positions.
  if (i >= static_cast<int>(lane->gatePositions.size()) || i >= static_cast<int>(lane->soldierIncreaseGates.size()))
    return nullptr;
  return lane->soldierIncreaseGates[i].Get();
}

// Looks at positions alone, and a gate exactly at currentZ still counts as ahead.
bool ConveyorManager::CheckGateInLane(int laneIndex, float currentZ) const {
  const LaneData* lane = Lane(laneIndex);
  if (lane == nullptr) return false;
  return FindGateIndexBinary(lane->gatePositions, currentZ) < static_cast<int>(lane->gatePositions.size());
}

bool ConveyorManager::IsGateNearbyInLane(int laneIndex, float currentZ, float checkDistance) const {
  const LaneData* lane = Lane(laneIndex);
  if (lane == nullptr) return false;
  const int i = FindGateIndexBinary(lane->gatePositions, currentZ);
  if (i >= static_cast<int>(lane->gatePositions.size())) return false;
  // The difference is never negative, as the search skips gates behind currentZ; a gate exactly at
  // checkDistance counts as near.
  return lane->gatePositions[i] - currentZ <= checkDistance;
}

bool ConveyorManager::HasGateAhead(float currentZ) const { return CheckGateInLane(0, currentZ); }
CapacityIncreaseGate* ConveyorManager::GetNextGate(float currentZ) const { return GetNextGateInLane(0, currentZ); }
bool ConveyorManager::IsGateNearby(float currentZ, float checkDistance) const {
  return IsGateNearbyInLane(0, currentZ, checkDistance);
}
bool ConveyorManager::HasGateAhead(eng::Vector3 position) const {
  return CheckGateInLane(GetClosestLaneIndex(position.x), position.z);
}

int ConveyorManager::GetClosestLaneIndex(float x) const {
  // Gives 0 even with no lanes at all, so callers must still check the range, as Lane and
  // AddCharactersToBelt do.
  if (lanes.size() < 2) return 0;
  const float base = BaseX();
  int best = 0;
  float bestDistance = std::fabs(base + lanes[0].beltXOffset - x);
  for (int i = 1; i < static_cast<int>(lanes.size()); ++i) {
    const float d = std::fabs(base + lanes[i].beltXOffset - x);
    // The strict comparison keeps the lower index on a tie: offsets -8.5 and 8.5 around base 0
    // give lane 0 for x = 0.
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}
