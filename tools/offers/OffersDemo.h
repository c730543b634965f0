#pragma once
// "offers_demo": the offer popups over a bare menu page, a button per popup and one for the
// offer chain, priced and bought through the local store, with buttons that move the clock an
// hour or a day on so windows and countdowns can be watched ending. The status line shows the
// valid offers, the 1+1 state and the special offer's time left.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class OffersDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;

  void ShowChain();
  void ShowEraBundle();
  void Show1P1FromButton();
  void Show1P1Automatic();
  void ShowStarterPack();
  void ShowSpecialOffer();
  void ShowPetBundle();
  void ShiftHour();
  void ShiftDay();

 private:
  eng::Text* status_ = nullptr;
  std::string last_;
};
