#pragma once
// The unit conveyor: belts beside the road, each a lane with its own side offset and its own
// gates (capacity gates sorted by z). The level driver hands every lane the road's items at
// the start of a run; a capacity factory asks whether a gate lies ahead before it sends its
// soldiers on. Gate lookups are binary searches over each lane's sorted z list.
//
// A unit on a belt is a reusable record linked into its lane, head (furthest ahead) to tail;
// the records come from a stack made at creation, so carrying units allocates nothing in
// steady play. Records hold handles of the life they were given: a unit that went back to its
// pool or was destroyed reads as gone and its record leaves the lane. Clearing the level
// empties every lane.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"

class CapacityIncreaseGate;
class CharacterUnit;
class ItemUnit;
class VisualEffect;

class ConveyorManager : public MonoSingleton<ConveyorManager> {
 public:
  static constexpr int kPoolPrefill = 200;
  static constexpr int kPoolRoom = 400;

  // One unit on a belt.
  struct BeltItem {
    eng::Ref<CharacterUnit> Belt;
    float CurrentZ = 0.f;
    int TargetGateIndex = -1;
    eng::Ref<CapacityIncreaseGate> TargetGate;
    eng::Ref<eng::Transform> ReservedExitTarget;
    eng::Ref<VisualEffect> ReservedVfx;
    bool IsJumping = false;
    eng::Vector3 StartJumpPos{};
    float BeltFixedY = 0.f;
    bool IsExiting = false;
    eng::Ref<eng::Transform> ExitTarget;
    eng::Vector3 ExitStartPos{};
    float JumpTimer = 0.f;
    float InverseJumpTime = 1.f;
    float JumpHeight = 0.f;
    BeltItem* Next = nullptr;      // toward the tail
    BeltItem* Previous = nullptr;  // toward the head

    // The unit, while it is still in the life it had when it was put on the belt.
    CharacterUnit* Unit() const;
    void StartExitJump(float duration, float height);
    // Back to the state of a free record; a marker effect still held goes back to its pool.
    void Clear();
  };

  struct LaneData {
    std::string laneName = "Lane";
    float beltXOffset = -8.5f;  // the belt's x relative to the manager's
    std::vector<eng::Ref<CapacityIncreaseGate>> soldierIncreaseGates;  // by world z, ascending
    std::vector<float> gatePositions;                                  // their z, same order
    BeltItem* Head = nullptr;
    BeltItem* Tail = nullptr;
    int Count = 0;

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
  void OnDestroy() override;
  void Update() override;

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

  // Puts the units on the lane nearest to checkPos.x, in list order, each landing ahead of
  // its release point, short of its gate and behind the unit before it.
  void AddCharactersToBelt(const std::vector<eng::Ref<CharacterUnit>>& beltUnits, eng::Vector3 checkPos);
  // One frame of every lane.
  void Tick(float dt);
  // Empties every lane (the level's units are about to be cleared).
  void ClearLanes();
  // The same on the live conveyor, when there is one (none is made for it).
  static void ClearLevel();

  // Free records on the stack, and every record made so far.
  int FreeItemCount() const { return static_cast<int>(beltItemPool.size()); }
  int ItemsMade() const { return static_cast<int>(records_.size()); }

  // 0 with fewer than two lanes; else the lane whose belt x is nearest (the first of equals).
  int GetClosestLaneIndex(float x) const;
  // An exact hit gives its index; a miss the index of the first larger position (the count
  // when none).
  static int FindGateIndexBinary(const std::vector<float>& positions, float z);

 private:
  const LaneData* Lane(int laneIndex) const;
  float BaseX() const;
  BeltItem* TakeItem();
  void RemoveNode(LaneData& lane, BeltItem* item);
  void ProcessLane(LaneData& lane, float dt, float advance);
  void RotateYOnly(eng::Transform* t, eng::Vector3 from, eng::Vector3 to, float dt) const;
  void MakeItems(int n);

  std::vector<BeltItem*> beltItemPool;               // free records
  std::vector<std::unique_ptr<BeltItem>> records_;  // every record made, owned here
};
