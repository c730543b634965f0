#pragma once
// One ring of bricks around a capacity pillar. Enabled again, it shows the bricks that are at
// rest; a reset hides them and puts each back in its place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

#include "gameplay/items/CapacityBrick.h"

class BrickLayer : public eng::Component {
 public:
  int layerIndex = 0;
  float radius = 0.f;
  std::vector<eng::Ref<CapacityBrick>> bricks;
  bool isActivated = false;
  bool isCached = false;

  static void Fields(eng::FieldTable<BrickLayer>& t) { ENG_FIELD_LIST(t, layerIndex, radius, bricks); }

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void ResetLayer();
};
