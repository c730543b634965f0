#pragma once
// The backend's reply to the time request (JSON only).
#include <cstdint>

#include "data/records/RecordField.h"

struct TimeServer {
  NullableText serverTime;
  std::int32_t epoch = 0;

  static constexpr const char* RecordName = "TimeServer";
  static constexpr auto Fields() {
    return std::make_tuple(Field("serverTime", &TimeServer::serverTime), Field("epoch", &TimeServer::epoch));
  }
};
