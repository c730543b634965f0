#pragma once
// "passes_demo": the battle pass, the arena pass and the growth funds over a bare menu page at
// timeline 2 (every pass open), with buttons that grant battle-pass keys, climb a tower-attack
// floor and open each screen; the premium lanes are bought through the local store. The status
// line shows the pass level and experience, the keys held, the floor and the premium lanes.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class PassesDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;

  void ShowBattlePass();
  void GrantKeys();
  void ShowArenaPass();
  void ClimbFloor();
  void ShowFunds();
  void ShowPremiumPass();

 private:
  eng::Text* status_ = nullptr;
  std::string last_;
};
