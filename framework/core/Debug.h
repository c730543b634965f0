#pragma once
// The game's log facade over eng::Log. Plain and warning logs obey DebugOnOff (nothing is even
// formatted while it is off); errors are always written.
//   Debug::Log("level {} loaded in {:.2f} s", id, seconds);
#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "framework/core/DebugOnOff.h"

class Debug {
 public:
  template <typename... A>
  static void Log(fmt::format_string<A...> f, A&&... a) {
    if (DebugOnOff::IsOn()) eng::Log::Write(eng::LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void LogWarning(fmt::format_string<A...> f, A&&... a) {
    if (DebugOnOff::IsOn()) eng::Log::Write(eng::LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void LogError(fmt::format_string<A...> f, A&&... a) {
    eng::Log::Write(eng::LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
};
