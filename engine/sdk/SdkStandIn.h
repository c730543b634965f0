#pragma once
// Shared machinery of the local SDK stand-ins: a script (per operation, a list of steps read
// from sdk/<name>.json or set by a test), a record of every call, and answers delivered the
// way a real SDK delivers them: later, on its own worker thread or on the main thread, after a
// delay, or never.
//
// A step is a JSON object: {"delay": seconds, "fail": true | "reason", "never": true, ...}
// plus fields of the operation's own. Steps of one operation are used in order; the last one
// repeats.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace eng::sdk {

// What a stand-in throws where the real SDK would throw.
class SdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How an asynchronous SDK operation ended.
enum class TaskResult { Completed, Faulted, Canceled };

struct SdkCall {
  std::string method;
  nlohmann::json args;
  bool onMainThread = true;
};

class SdkStandIn {
 public:
  SdkStandIn(World& world, std::string name);
  virtual ~SdkStandIn();
  SdkStandIn(const SdkStandIn&) = delete;
  SdkStandIn& operator=(const SdkStandIn&) = delete;

  const std::string& standInName() const { return name_; }
  // sdk/<name>.json in the profile.
  std::filesystem::path ScriptPath() const;
  // Reads the script file when there is one. A file that does not parse is reported and
  // leaves the script empty (every operation then behaves normally).
  bool LoadScriptFile();

  // Test scripting: one step or an array of steps for an operation.
  void SetScript(const std::string& op, nlohmann::json steps);
  void ClearScript();
  // Data of the script that is not an operation ("values", "attribution", ...).
  nlohmann::json ScriptData(const std::string& key) const;
  void SetScriptData(const std::string& key, nlohmann::json value);
  // The next step of an operation ({} when unscripted).
  nlohmann::json NextStep(const std::string& op);

  static bool Fails(const nlohmann::json& step);
  static std::string FailReason(const nlohmann::json& step, std::string_view fallback);
  static bool NeverAnswers(const nlohmann::json& step);

  // Calls as the game made them.
  void Record(std::string method, nlohmann::json args = nlohmann::json::object()) const;
  std::vector<SdkCall> Calls() const;
  std::vector<SdkCall> CallsTo(std::string_view method) const;
  int CallCount(std::string_view method) const;
  void ClearCalls();

  enum class On { Worker, Main };
  // Delivers `answer` as the step says: after its delay (in the World's real time), on the
  // stand-in's worker thread or on the main thread at the next frame; not at all when the
  // step says never.
  void Answer(const nlohmann::json& step, On where, std::function<void()> answer);
  // Blocks until every answer that is due has been delivered on the worker (tests).
  void Flush();
  // Answers waiting for their time (not counting never-answered ones).
  int PendingAnswers() const;

 protected:
  // Derived destructors call this first, so no answer runs into a half-destroyed object.
  void StopWorker();

 private:
  struct Pending {
    double due;
    On where;
    std::function<void()> fn;
  };
  void Tick();
  void EnqueueWorker(std::function<void()> fn);
  void WorkerLoop();

  World& world_;
  std::string name_;
  std::uint64_t hook_ = 0;

  mutable std::mutex scriptMutex_;
  nlohmann::json script_ = nlohmann::json::object();
  std::map<std::string, std::size_t> cursor_;

  mutable std::mutex callMutex_;
  mutable std::vector<SdkCall> calls_;

  mutable std::mutex pendingMutex_;
  std::vector<Pending> pending_;
  double now_ = 0;  // the World's real time at the last frame (read off the main thread)

  std::mutex workMutex_;
  std::condition_variable workCv_, idleCv_;
  std::deque<std::function<void()>> work_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace eng::sdk
