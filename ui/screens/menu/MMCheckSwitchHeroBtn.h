#pragma once
// Shows the entry that changes the hero only when the player owns more than one hero besides
// the default one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/GameEventBus.h"

namespace eng {
class GameObject;
}

class MMCheckSwitchHeroBtn : public eng::Component {
 public:
  eng::Ref<eng::GameObject> switchHeroBtn;

  static void Fields(eng::FieldTable<MMCheckSwitchHeroBtn>& t);
  void Awake() override;
  void Start() override { OnInit(); }
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnInit();
  void OnHeroPurchased(GameEventBus::Id) { OnInit(); }
};
