#include "gameplay/items/ConveyorManager.h"

#include <algorithm>
#include <cmath>

#include "gameplay/items/CapacityIncreaseGate.h"

void ConveyorManager::Awake() {
  MonoSingleton::Awake();
  for (LaneData& lane : lanes) SetupGates(lane);
}

void ConveyorManager::SetGatePositions(const std::vector<eng::Ref<ItemUnit>>* itemUnits, int laneIndex) {
  if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size())) return;
  LaneData& lane = lanes[laneIndex];
  lane.soldierIncreaseGates.clear();
  if (itemUnits == nullptr) return;
  for (const auto& item : *itemUnits)
    if (auto* gate = dynamic_cast<CapacityIncreaseGate*>(item.Get())) lane.soldierIncreaseGates.emplace_back(gate);
  SetupGates(lane);
}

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

int ConveyorManager::FindGateIndexBinary(const std::vector<float>& positions, float z) {
  // lower_bound: an exact hit is its own index, a miss the first larger one.
  return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), z) - positions.begin());
}

CapacityIncreaseGate* ConveyorManager::GetNextGateInLane(int laneIndex, float currentZ) const {
  const LaneData* lane = Lane(laneIndex);
  if (lane == nullptr) return nullptr;
  const int i = FindGateIndexBinary(lane->gatePositions, currentZ);
  if (i >= static_cast<int>(lane->gatePositions.size()) || i >= static_cast<int>(lane->soldierIncreaseGates.size()))
    return nullptr;
  return lane->soldierIncreaseGates[i].Get();
}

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
  if (lanes.size() < 2) return 0;
  const float base = BaseX();
  int best = 0;
  float bestDistance = std::fabs(base + lanes[0].beltXOffset - x);
  for (int i = 1; i < static_cast<int>(lanes.size()); ++i) {
    const float d = std::fabs(base + lanes[i].beltXOffset - x);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}
