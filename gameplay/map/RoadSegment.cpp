/*
 * Sizes the parts of a segment from its two lengths and scrolls the belt texture. Sizing needs
 * both stretches, while the total and middle parts are optional.
 */
#include "gameplay/map/RoadSegment.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"

float RoadSegment::Length() const {
  const eng::Transform* a = entryPoint.Get();
  const eng::Transform* b = exitPoint.Get();
  return a && b ? eng::Vec3::Distance(a->position(), b->position()) : 0.f;
}

void RoadSegment::SetLength(float newContentLength, float newFinishLength) {
  contentLength = newContentLength;
  finishLength = newFinishLength;
  UpdateSegmentDimensions();
}

void RoadSegment::UpdateSegmentDimensions() {
  eng::Transform* c = content.Get();
  eng::Transform* f = finish.Get();
  if (!c || !f) return;
  eng::Vector3 s = c->localScale();
  c->SetLocalScale({s.x, s.y, contentLength});
  eng::Vector3 p = f->localPosition();
  // The finish stretch begins where the content ends: with lengths 300 and 50 it starts at local z
  // 300.
  f->SetLocalPosition({p.x, p.y, contentLength});
  s = f->localScale();
  f->SetLocalScale({s.x, s.y, finishLength});
  if (eng::Transform* total = totalSegment.Get()) {
    s = total->localScale();
    total->SetLocalScale({s.x, s.y, contentLength + finishLength});
  }
  if (eng::Transform* middle = middlePoint.Get()) {
    p = middle->localPosition();
    middle->SetLocalPosition({p.x, p.y, contentLength});
  }
}

void RoadSegment::UpdateConnectionPoints() {
  eng::Transform* a = entryPoint.Get();
  eng::Transform* b = exitPoint.Get();
  if (!a || !b) return;
  // Puts the entry at the segment's origin and the exit at the summed lengths, 350 for 300 and 50.
  a->SetLocalPosition(eng::Vec3::zero);
  b->SetLocalPosition({0.f, 0.f, contentLength + finishLength});
}

void RoadSegment::SetupConveyor() {
  if (eng::MeshRenderer* r = conveyorMeshRenderer.Get()) conveyorMaterial = r->material();
}

void RoadSegment::ClearConveyor() { conveyorMaterial.reset(); }

void RoadSegment::ScrollConveyor() {
  if (!conveyorMaterial) return;
  // The remainder keeps the offset within one texture repeat, so it doesn't grow and lose
  // precision: 0.95 plus 0.1 becomes 0.05. A negative speed keeps it between -1 and 0.
  conveyorOffset.y = std::fmod(conveyorOffset.y + eng::Time::deltaTime() * scrollSpeed, 1.f);
  conveyorMaterial->SetTextureOffset(conveyorTextureProperty, conveyorOffset);
}
