#pragma once
// The shared base of every platform stand-in (game services, analytics, remote config, ...).
//
// A stand-in answers like the real SDK would, but from a script, and records what it was asked.
//
// Use from a stand-in:
//   class MyStandIn : public eng::StandIn {
//    public:
//     explicit MyStandIn(eng::World& w) : StandIn(w, "my_sdk") {}      // script: sdk/my_sdk.json
//     void Fetch(std::string key, std::function<void(bool)> done) {
//       Call("Fetch", {{"key", key}}, [done](const eng::StandIn::Answer& a) { done(a.Succeeded()); });
//     }
//   };
//   World::Current().Service<MyStandIn>()   // one per World; the World destroys it
//
// Call() records {operation, args} (RecordedCall; the newest RecordLimit() calls are kept,
// counts per operation always) and schedules the delivery function with the scripted
// answer. Delivery never happens inside Call(): it runs on the main thread in a later frame
// (the Input phase, through a World frame hook), after the scripted delay; or, when the script
// asks for "worker" and the stand-in allows it, on a worker thread, as some SDKs do (two
// threads per stand-in, started on first use, deliver in turn).
//
// Script (JSON file Application::sdkPath()/"<name>.json", read when the stand-in is made, or
// SetScript()/SetAnswer()/QueueAnswers() from a test):
//   {
//     "default":    { "answer": "succeed" },
//     "operations": {
//       "Authenticate":      { "answer": "fail", "code": 1, "delayFrames": 3 },
//       "UnlockAchievement": [ { "answer": "succeed" }, { "answer": "cancel" } ],
//       "Fetch":             { "answer": "never" }
//     }
//   }
// An answer object:
//   "answer"       "succeed" | "fail" | "cancel" | "never"       (default "succeed")
//   "code"         integer the stand-in maps to the SDK's status (default 0)
//   "message"      failure text (default empty)
//   "delayFrames"  frames after the call's frame (default 1, at least 1, at most kMaxDelayFrames)
//   "delaySeconds" unscaled seconds of World time to wait as well (default 0)
//   "twice"        deliver a second time one frame after the first (default false);
//                  "sameFrame" delivers the second time in the same frame, after the first
//   "worker"       deliver from a worker thread when the stand-in allows it (default false)
//   "result"       any JSON the stand-in reads as the payload (a token, a value, a list)
// An array is a sequence: each call takes the next entry and the last one repeats.
// Operations without an entry use "default". A malformed script is reported through eng::Log
// and leaves the previous script in place.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/World.h"

namespace eng {

class StandIn : public WorldService {
 public:
  enum class Outcome { Succeed, Fail, Cancel, Never };
  // The longest scripted delays (about three days of frames; about four months of seconds).
  static constexpr int kMaxDelayFrames = 1 << 24;
  static constexpr double kMaxDelaySeconds = 1e7;

  struct Answer {
    Outcome outcome = Outcome::Succeed;
    int code = 0;
    std::string message;
    int delayFrames = 1;
    double delaySeconds = 0;
    bool twice = false;
    bool twiceSameFrame = false;  // the second delivery in the first one's frame
    bool worker = false;
    nlohmann::json result;

    bool Succeeded() const { return outcome == Outcome::Succeed; }
    static Answer Succeed(nlohmann::json result = nullptr);
    static Answer Fail(int code, std::string message = {});
    static Answer Cancel();
    static Answer Never();
    // Parses one answer object; false with an error text when it is malformed.
    static bool FromJson(const nlohmann::json& j, Answer& out, std::string& error);
  };

  struct RecordedCall {
    std::string operation;
    nlohmann::json args;
    int frame = 0;  // World frame count at the call
  };

  using Delivery = std::function<void(const Answer&)>;

  // `name` names the script file sdk/<name>.json. `allowWorker` lets scripts ask for
  // worker-thread deliveries (only for SDKs that really call back from other threads);
  // `workerByDefault` delivers every answer on a worker, as SDKs that always call back from
  // their own threads do.
  StandIn(World& world, std::string name, bool allowWorker = false, bool workerByDefault = false);
  ~StandIn() override;
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  const std::string& name() const { return name_; }

  // ---- scripting
  // Replaces the whole script. False (and the old script kept) when it is malformed.
  bool SetScript(const nlohmann::json& script, std::string* error = nullptr);
  // Reads a script file; a missing file is not an error (the script stays as it is).
  bool LoadScriptFile(const std::filesystem::path& path, std::string* error = nullptr);
  // One answer for every later call of the operation.
  void SetAnswer(const std::string& operation, Answer answer);
  // A sequence of answers: each call takes the next, the last one repeats.
  void QueueAnswers(const std::string& operation, std::vector<Answer> answers);
  void SetDefaultAnswer(Answer answer);
  void ClearScript();

  // ---- recording (any thread)
  // The newest calls, oldest first (at most RecordLimit()).
  std::vector<RecordedCall> Calls() const;
  std::vector<RecordedCall> CallsOf(const std::string& operation) const;
  // Every call of the operation since the last ClearCalls, kept or not.
  int CountOf(const std::string& operation) const;
  void ClearCalls();
  // How many calls are kept (a stand-in ships in the game: its record must not grow for
  // ever). 0 keeps none; tests that read long histories raise it.
  void SetRecordLimit(std::size_t limit);
  std::size_t RecordLimit() const;
  static constexpr std::size_t kDefaultRecordLimit = 256;

  // Deliveries scheduled and not yet made ("never" answers are not counted).
  int PendingCount() const;
  // Waits for worker-thread deliveries scheduled so far (tests).
  void JoinWorkers();
  // Threads that deliver worker answers (started on first use).
  static constexpr int kDeliveryThreads = 2;

 protected:
  // Records the call and schedules `deliver` with the scripted answer (never inside this
  // call). Returns the answer that will be delivered. Thread-safe.
  Answer Call(const std::string& operation, nlohmann::json args, Delivery deliver);
  // The same with an answer the stand-in decides itself (not the script's): a real SDK that
  // refuses a call before it is ready still answers later, never inside the call.
  Answer CallWith(const std::string& operation, nlohmann::json args, Answer answer, Delivery deliver);
  // Records a call that has no answer (fire-and-forget operations).
  void Record(const std::string& operation, nlohmann::json args);
  // True when the script has an entry of its own for the operation (not the default).
  bool Scripted(const std::string& operation) const;
  World& world() const { return world_; }

 private:
  struct Pending {
    Answer answer;
    Delivery deliver;
    int dueFrame = 0;
    double dueTime = 0;
    bool second = false;
  };

  Answer NextAnswer(const std::string& operation);
  Answer Schedule(const std::string& operation, nlohmann::json args, const Answer* forced, Delivery deliver);
  void Pump();
  void Deliver(Pending p);
  void Keep(RecordedCall call);  // holds mutex_
  void DeliveryLoop();
  void StopDeliveries();

  World& world_;
  std::string name_;
  bool allowWorker_;
  bool workerByDefault_;
  World::HookId hook_ = 0;

  mutable std::mutex mutex_;
  Answer default_;
  std::map<std::string, std::vector<Answer>> script_;
  std::map<std::string, std::size_t> cursor_;
  std::deque<RecordedCall> calls_;
  std::map<std::string, int, std::less<>> counts_;
  std::size_t recordLimit_ = kDefaultRecordLimit;
  std::vector<Pending> pending_;

  // Worker deliveries.
  std::shared_ptr<MainThreadQueue> mainQueue_;  // what the delivery threads come back to
  std::mutex deliveryMutex_;
  std::condition_variable deliveryCv_;
  std::deque<std::function<void()>> deliveries_;
  int delivering_ = 0;
  bool stopDeliveries_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace eng
