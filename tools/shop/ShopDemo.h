#pragma once
// "shop_demo": the shop on its gem section over the currency bar, its cards priced by the
// local store; buying goes through the whole purchase road (the store's script answers,
// sdk/store.json), the reward popup flies the gems into the bar, and the status line shows
// the wallet, the jar and what the store still holds unconfirmed. The page under the shop opens
// the shop again, the energy jar (filled by its button) and the shop's popups.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

class ShopDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Start() override;
  void Update() override;

 private:
  eng::Text* status_ = nullptr;
  std::string last_;
};
