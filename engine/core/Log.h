#pragma once
// One logging front for the engine and the game, over spdlog, plus the crash-report sink.
#include <fmt/format.h>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);

  template <typename... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

  static void SetLevel(LogLevel level);
  static LogLevel Level();

  // Tests can watch what is logged; the returned id removes the watcher.
  using Watcher = std::function<void(LogLevel, std::string_view)>;
  static int AddWatcher(Watcher w);
  static void RemoveWatcher(int id);
};

// The crash-report sink: load and save failures and other reportable faults land here.
// The analytics stand-in forwards what it is given to this sink; tests read it back.
struct CrashReport {
  std::string message;
  std::string detail;
};

class CrashReports {
 public:
  static void Report(std::string message, std::string detail = {});
  static std::vector<CrashReport> All();
  static void Clear();
  // An extra listener (the analytics crash service); the id removes it.
  static int AddListener(std::function<void(const CrashReport&)> l);
  static void RemoveListener(int id);
};

}  // namespace eng
