#pragma once
// A particle burst on a successful click, fired by the button's own code.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/ParticleSystem.h"

class ButtonClickEffect : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> particles;

  // Each system emits its first burst's largest count at once, or 5 without a burst.
  void PlayParticles();

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ButtonClickEffect>& t) { ENG_FIELD_LIST(t, particles); }

  static constexpr int kCountWithoutBurst = 5;
};
