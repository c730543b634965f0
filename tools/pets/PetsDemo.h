#pragma once
// "pets_demo": the squad screen's pet panel over a bare main-menu page, with the timed extra
// slot running (two days and some hours left), three pets owned and both slots taken, so the
// countdown shows and equipping the third pet opens the change-pet panel. The status line
// shows the equipped pets, feed and eggs.
//   dovaleth --scene pets_demo [--screenshot shot.png]
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class PetsDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;

 private:
  eng::Text* status_ = nullptr;
  std::string last_;
};
