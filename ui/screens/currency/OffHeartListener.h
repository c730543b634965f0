#pragma once
// Switches scene objects by whether hearts are in play: TurnOffHeart while the heart system
// is locked or infinite, TurnOnHeart otherwise. It runs when the component starts and
// whenever the bus slot UpdateOffHeartListen is invoked (the last listener started holds it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class GameObject;
}

class OffHeartListener : public eng::Component {
 public:
  eng::Ref<eng::GameObject> heartObject;
  eng::ConfiguredEvent<> TurnOnHeart;
  eng::ConfiguredEvent<> TurnOffHeart;

  static void Fields(eng::FieldTable<OffHeartListener>& t);
  void Start() override;
  bool WantsUpdate() const override { return false; }

  void UpdateOffHeartListen();
};
