#pragma once
// A sized piece of road: the playable stretch (`content`, scaled along z to the content
// length), the finish stretch after it, and the entry, middle and exit points the road is
// chained by. Sizing moves neither the entry nor the exit point. The belt strip's material is
// the segment's own copy, made at creation and freed with it.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/components/PoolEntity.h"

class RoadSegment : public PoolEntity {
 public:
  eng::Ref<eng::Transform> content;
  eng::Ref<eng::Transform> finish;
  eng::Ref<eng::Transform> totalSegment;
  eng::Ref<eng::Transform> middlePoint;
  eng::Ref<eng::Transform> entryPoint;
  eng::Ref<eng::Transform> exitPoint;
  float contentLength = 300.f;
  float finishLength = 50.f;
  eng::Ref<eng::MeshRenderer> conveyorMeshRenderer;
  float scrollSpeed = 4.f;  // texture repeats per second
  std::string conveyorTextureProperty = "_MainTex";
  eng::Vector2 conveyorOffset{0.f, 0.f};

  std::shared_ptr<eng::Material> conveyorMaterial;

  static void Fields(eng::FieldTable<RoadSegment>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, content, finish, totalSegment, middlePoint, entryPoint, exitPoint, contentLength, finishLength,
                   conveyorMeshRenderer, scrollSpeed, conveyorTextureProperty, conveyorOffset);
  }

  bool WantsUpdate() const override { return false; }
  void Awake() override { SetupConveyor(); }
  void OnDestroy() override { ClearConveyor(); }

  eng::Transform* EntryPoint() const { return entryPoint.Get(); }
  eng::Transform* ExitPoint() const { return exitPoint.Get(); }
  eng::Transform* MiddlePoint() const { return middlePoint.Get(); }
  float ContentLength() const { return contentLength; }
  float FinishLength() const { return finishLength; }
  float TotalLength() const { return contentLength + finishLength; }
  // Straight-line world distance from the entry to the exit point (0 without both).
  float Length() const;

  void SetLength(float newContentLength, float newFinishLength);
  void UpdateSegmentDimensions();
  void UpdateConnectionPoints();
  void SetupConveyor();
  void ClearConveyor();
  void SyncWithWorldSpeed(float worldSpeed) { scrollSpeed = worldSpeed * -0.5f; }
  void ScrollConveyor();
};
