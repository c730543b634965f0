#pragma once
// A one-off particle object that destroys itself once its system has had time to play out:
// the start-lifetime multiplier plus the duration, in game time.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"

class AutoDestroyPS : public eng::Component {
 public:
  static void Fields(eng::FieldTable<AutoDestroyPS>&) {}

  void Awake() override;
  void Update() override;
  float lifetime() const { return lifetime_; }

 private:
  float lifetime_ = 0.f;
  float elapsed_ = 0.f;
  bool asked_ = false;
};
