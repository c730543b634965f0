#pragma once
// Marks a pet's preview template: the model the squad screen shows on a slot's platform.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"

class PetPreviewController : public eng::Component {
 public:
  static void Fields(eng::FieldTable<PetPreviewController>&) {}
  bool WantsUpdate() const override { return false; }
};
