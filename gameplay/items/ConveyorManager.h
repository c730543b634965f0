#pragma once
// The unit conveyor: belts beside the road, each a lane with its own side offset and its own
// gates (capacity gates sorted by z). The level driver hands every lane the road's items at
// the start of a run; a capacity factory asks whether a gate lies ahead before it sends its
// soldiers on. Gate lookups are binary searches over each lane's sorted z list.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"

class CapacityIncreaseGate;
class ItemUnit;

class ConveyorManager : public MonoSingleton<ConveyorManager> {
 public:
  struct LaneData {
    std::string laneName = "Lane";
    float beltXOffset = -8.5f;  // the belt's x relative to the manager's
    std::vector<eng::Ref<CapacityIncreaseGate>> soldierIncreaseGates;  // by world z, ascending
    std::vector<float> gatePositions;                                  // their z, same order

    static void Fields(eng::FieldTable<LaneData>& t) { ENG_FIELD_LIST(t, laneName, beltXOffset); }
  };

  std::vector<LaneData> lanes;
  float beltSpeed = 15.f;
  float minSpacing = 2.f;
  float beltYOffset = -0.5f;
  float jumpHeight = 2.f;
  float entryJumpDuration = 0.5f;
  float exitJumpDuration = 0.5f;
  float jumpForwardOffset = 10.f;
  float rotationSpeed = 40.f;

  static void Fields(eng::FieldTable<ConveyorManager>& t) {
    ENG_FIELD_LIST(t, lanes, beltSpeed, minSpacing, beltYOffset, jumpHeight, entryJumpDuration, exitJumpDuration,
                   jumpForwardOffset, rotationSpeed);
  }

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // Gives lane `laneIndex` the capacity gates among `itemUnits`, in list order, then sorts
  // them. Null items empty the lane's gates and leave its positions as they were.
  void SetGatePositions(const std::vector<eng::Ref<ItemUnit>>* itemUnits, int laneIndex);
  void SetGatePositions(const std::vector<eng::Ref<ItemUnit>>& itemUnits, int laneIndex) {
    SetGatePositions(&itemUnits, laneIndex);
  }
  // Drops destroyed gates, sorts by world z and rebuilds the lane's z list.
  void SetupGates(LaneData& lane);

  // Lane 0's queries (false or null without lanes).
  bool HasGateAhead(float currentZ) const;
  CapacityIncreaseGate* GetNextGate(float currentZ) const;
  bool IsGateNearby(float currentZ, float checkDistance) const;
  // The same on the lane nearest to position.x, at position.z.
  bool HasGateAhead(eng::Vector3 position) const;

  bool CheckGateInLane(int laneIndex, float currentZ) const;
  CapacityIncreaseGate* GetNextGateInLane(int laneIndex, float currentZ) const;
  bool IsGateNearbyInLane(int laneIndex, float currentZ, float checkDistance) const;

  // 0 with fewer than two lanes; else the lane whose belt x is nearest (the first of equals).
  int GetClosestLaneIndex(float x) const;
  // An exact hit gives its index; a miss the index of the first larger position (the count
  // when none).
  static int FindGateIndexBinary(const std::vector<float>& positions, float z);

 private:
  const LaneData* Lane(int laneIndex) const;
  float BaseX() const;
};
