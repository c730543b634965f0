/*
 * Carries the request as plain data with a default for each field, so a caller sets just what it
 * needs; Delay is a span from now, not a clock time.
 */
#pragma once
// One local notification as the scheduler asks for it.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "framework/services/UtcDateTime.h"

enum class NotificationIcon : std::int32_t { Bell = 0, Clock = 1, Event = 2, Heart = 3, Message = 4, Star = 5 };

struct NotificationParams {
  int Id = 0;
  TimeSpan Delay{0};
  std::string Title;
  std::string Message;
  std::string Ticker;
  bool Sound = true;
  bool Vibrate = true;
  bool Light = true;
  NotificationIcon SmallIcon = NotificationIcon::Bell;
  eng::Color SmallIconColor{0.f, 0.f, 0.f, 0.f};
  std::string LargeIcon;
};
