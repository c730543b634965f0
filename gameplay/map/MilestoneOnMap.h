#pragma once
// The milestone marker on the road: placed at the furthest milestone the player has passed,
// it swings open along a bounce curve (cubic Hermite between keys with flat slopes).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/PoolEntity.h"

struct CurveKey {
  float time = 0.f;
  float value = 0.f;
  static void Fields(eng::FieldTable<CurveKey>& t) { ENG_FIELD_LIST(t, time, value); }
};

class MilestoneOnMap : public PoolEntity {
 public:
  eng::Ref<eng::Transform> mileStoneTrans;
  float duration = 0.5f;
  std::vector<CurveKey> bounceCurve{{0.f, -90.f}, {0.4f, 15.f}, {0.7f, -7.f}, {0.9f, 2.f}, {1.f, 0.f}};

  static void Fields(eng::FieldTable<MilestoneOnMap>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, mileStoneTrans, duration, bounceCurve);
  }
  bool WantsUpdate() const override { return false; }

  void PlayAnimOpen();
  // The curve at t: Hermite between the keys around t with zero slopes; the end keys' values
  // outside them.
  static float Evaluate(const std::vector<CurveKey>& keys, float t);
};
