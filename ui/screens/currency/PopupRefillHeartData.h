#pragma once
// What the refill-heart popup opens with; nothing it shows or grants depends on either field.
#include <functional>

#include "ui/screens/currency/PopupRefillHeartPlacement.h"

struct PopupRefillHeartData {
  PopupRefillHeartPlacement Placement = PopupRefillHeartPlacement::TOPBAR_MENU;
  std::function<void()> OnClose;
};
