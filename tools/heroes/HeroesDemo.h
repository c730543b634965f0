#pragma once
// "heroes_demo": the hero screens over a bare main-menu page, each behind a button of the page:
// the squad screen, the stand-alone hero shop, the hero trial popup and the unlock-by-ads
// popup. The status line shows the wallet and the owned heroes.
//   dovaleth --scene heroes_demo [--screenshot shot.png]
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class HeroesDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;

 private:
  eng::Text* status_ = nullptr;
  std::string last_;
};
