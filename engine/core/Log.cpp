/*
 * Passes messages to watchers and to a coloured stderr logger, and keeps crash reports with
 * listeners of their own. Each half has a static state, built on first use and guarded by its own
 * mutex. Callbacks are copied under the lock and called after its release, so they may add or
 * remove callbacks without deadlock.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Watcher> watchers;
  int nextId = 1;
  std::shared_ptr<spdlog::logger> logger;
  LogState() {
    logger = spdlog::stderr_color_mt("dovaleth");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& State() {
  static LogState s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

// Atomic and outside LogState, so the level can be read without taking the mutex.
std::atomic<LogLevel> gLevel{LogLevel::Info};

struct CrashState {
  std::mutex mutex;
  std::vector<CrashReport> reports;
  std::map<int, std::function<void(const CrashReport&)>> listeners;
  int nextId = 1;
};

CrashState& Crash() {
  static CrashState s;
  return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::vector<Watcher> watchers;
  {
    std::lock_guard lock(s.mutex);
    // Copied in id order, so watchers run in the order they were added. One removed after this
    // copy can still get the current message.
    for (auto& [id, w] : s.watchers) watchers.push_back(w);
  }
  for (auto& w : watchers) w(level, message);
  // The threshold holds back only the logger, since the watchers have already run. The comparison
  // relies on LogLevel rising with severity.
  if (level < gLevel.load()) return;
  // The message is passed as an argument, so braces inside it are printed as they are.
  s.logger->log(ToSpd(level), "{}", message);
}

void Log::SetLevel(LogLevel level) {
  gLevel = level;
  // The logger filters by its own level as well, so both must change together.
  State().logger->set_level(ToSpd(level));
}

LogLevel Log::Level() { return gLevel.load(); }

int Log::AddWatcher(Watcher w) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.watchers[id] = std::move(w);
  return id;
}

void Log::RemoveWatcher(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.watchers.erase(id);
}

void CrashReports::Report(std::string message, std::string detail) {
  auto& c = Crash();
  CrashReport report{std::move(message), std::move(detail)};
  std::vector<std::function<void(const CrashReport&)>> listeners;
  {
    std::lock_guard lock(c.mutex);
    c.reports.push_back(report);
    for (auto& [id, l] : c.listeners) listeners.push_back(l);
  }
  Log::Error("crash report: {} {}", report.message, report.detail);
  for (auto& l : listeners) l(report);
}

std::vector<CrashReport> CrashReports::All() {
  auto& c = Crash();
  std::lock_guard lock(c.mutex);
  // Returns a copy, which the caller can walk without the lock while new reports arrive.
  return c.reports;
}

void CrashReports::Clear() {
  auto& c = Crash();
  std::lock_guard lock(c.mutex);
  c.reports.clear();
}

int CrashReports::AddListener(std::function<void(const CrashReport&)> l) {
  auto& c = Crash();
  std::lock_guard lock(c.mutex);
  int id = c.nextId++;
  c.listeners[id] = std::move(l);
  return id;
}

void CrashReports::RemoveListener(int id) {
  auto& c = Crash();
  std::lock_guard lock(c.mutex);
  c.listeners.erase(id);
}

}  // namespace eng
