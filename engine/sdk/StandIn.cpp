/*
 * Plays the part of an SDK: a call is recorded, given an answer from a script, and its delivery
 * parked in pending_ with a due frame and time. Pump, run by a World frame hook in the Input
 * phase, takes out what is due and passes it to Deliver, which runs it on the spot or queues it
 * for the delivery threads. Two locks split the state: mutex_ guards the script, cursors, records
 * and pending entries, deliveryMutex_ the worker queue and its counters. Neither is held while a
 * delivery runs, so a delivery may make further calls.
 */
#include "engine/sdk/StandIn.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/JsonLimits.h"

namespace eng {

StandIn::Answer StandIn::Answer::Succeed(nlohmann::json result) {
  Answer a;
  a.result = std::move(result);
  return a;
}

StandIn::Answer StandIn::Answer::Fail(int code, std::string message) {
  Answer a;
  a.outcome = Outcome::Fail;
  a.code = code;
  a.message = std::move(message);
  return a;
}

StandIn::Answer StandIn::Answer::Cancel() {
  Answer a;
  a.outcome = Outcome::Cancel;
  return a;
}

StandIn::Answer StandIn::Answer::Never() {
  Answer a;
  a.outcome = Outcome::Never;
  return a;
}

namespace {

// A whole number from `lo` to `hi`; anything else (a fraction, 1e300, a text) is refused with
// the member named rather than narrowed.
bool WholeNumberIn(const nlohmann::json& j, const char* member, long long lo, long long hi, int& out,
                   std::string& error) {
  std::int64_t n = 0;
  if (!JsonWholeNumberIn(j, lo, hi, n)) {
    error = std::string(member) + ": expected a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", not " + j.dump();
    return false;
  }
  // The cast loses nothing, since the callers pass bounds that fit an int.
  out = static_cast<int>(n);
  return true;
}

}  // namespace

// Fills a local answer and moves it to `out` only at the end, so a refused object leaves `out`
// untouched. A member of the wrong JSON type makes get() throw, and the catch turns that into the
// error text.
bool StandIn::Answer::FromJson(const nlohmann::json& j, Answer& out, std::string& error) {
  if (!j.is_object()) {
    error = "an answer must be an object";
    return false;
  }
  Answer a;
  try {
    if (auto it = j.find("answer"); it != j.end()) {
      const std::string kind = it->get<std::string>();
      if (kind == "succeed") a.outcome = Outcome::Succeed;
      else if (kind == "fail") a.outcome = Outcome::Fail;
      else if (kind == "cancel") a.outcome = Outcome::Cancel;
      else if (kind == "never") a.outcome = Outcome::Never;
      else {
        error = "unknown answer \"" + kind + "\"";
        return false;
      }
    }
    if (auto it = j.find("code"); it != j.end()) {
      if (!WholeNumberIn(*it, "code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), a.code, error))
        return false;
    }
    if (auto it = j.find("message"); it != j.end()) a.message = it->get<std::string>();
    if (auto it = j.find("delayFrames"); it != j.end()) {
      if (!WholeNumberIn(*it, "delayFrames", 0, kMaxDelayFrames, a.delayFrames, error)) return false;
      // A 0 is accepted but raised to 1, so no answer falls due in the frame of its call; negative
      // counts were refused above.
      a.delayFrames = std::max(1, a.delayFrames);
    }
    if (auto it = j.find("delaySeconds"); it != j.end()) {
      const double seconds = it->get<double>();
      // Negated so that a NaN, which fails every comparison, is refused too. Negative values pass
      // and become 0 below.
      if (!(seconds <= kMaxDelaySeconds)) {
        error = "delaySeconds: expected at most " + std::to_string(static_cast<long long>(kMaxDelaySeconds)) +
                " seconds, not " + it->dump();
        return false;
      }
      a.delaySeconds = std::max(0.0, seconds);
    }
    if (auto it = j.find("twice"); it != j.end()) {
      if (it->is_string()) {
        if (it->get<std::string>() != "sameFrame") {
          error = "\"twice\" is true, false or \"sameFrame\"";
          return false;
        }
        a.twice = true;
        a.twiceSameFrame = true;
      } else {
        a.twice = it->get<bool>();
      }
    }
    if (auto it = j.find("worker"); it != j.end()) a.worker = it->get<bool>();
    if (auto it = j.find("result"); it != j.end()) a.result = *it;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(a);
  return true;
}

// Deliver checks allowWorker_ however the worker was chosen, so workerByDefault has to switch it
// on as well.
StandIn::StandIn(World& world, std::string name, bool allowWorker, bool workerByDefault)
    : world_(world), name_(std::move(name)), allowWorker_(allowWorker || workerByDefault), workerByDefault_(workerByDefault) {
  mainQueue_ = MainThreadQueue::Current();
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Pump(); });
  std::string error;
  const auto path = world_.app().profile / "sdk" / (name_ + ".json");
  if (!LoadScriptFile(path, &error)) Log::Error("stand-in {}: script {} ignored: {}", name_, path.string(), error);
}

// The hook goes first, so no later pump queues work for threads that are being joined. Answers
// still in pending_ are dropped, while jobs already in the worker queue run before the join
// returns.
StandIn::~StandIn() {
  world_.RemoveFrameHook(hook_);
  StopDeliveries();
}

// Parses into locals without the lock and installs everything at the end, so an error halfway
// changes nothing. A script without "default" resets the default to a plain success instead of
// keeping the earlier one.
bool StandIn::SetScript(const nlohmann::json& script, std::string* error) {
  auto fail = [&](std::string e) {
    if (error) *error = std::move(e);
    return false;
  };
  if (!script.is_object()) return fail("the script must be an object");
  Answer def;
  std::map<std::string, std::vector<Answer>> ops;
  std::string e;
  if (auto it = script.find("default"); it != script.end())
    if (!Answer::FromJson(*it, def, e)) return fail("default: " + e);
  if (auto it = script.find("operations"); it != script.end()) {
    if (!it->is_object()) return fail("operations must be an object");
    for (auto& [op, value] : it->items()) {
      std::vector<Answer> seq;
      if (value.is_array()) {
        // NextAnswer indexes size() - 1, which would wrap round on an empty list.
        if (value.empty()) return fail(op + ": an empty answer list");
        for (auto& entry : value) {
          Answer a;
          if (!Answer::FromJson(entry, a, e)) return fail(op + ": " + e);
          seq.push_back(std::move(a));
        }
      } else {
        Answer a;
        if (!Answer::FromJson(value, a, e)) return fail(op + ": " + e);
        seq.push_back(std::move(a));
      }
      ops[op] = std::move(seq);
    }
  }
  std::lock_guard lock(mutex_);
  default_ = std::move(def);
  script_ = std::move(ops);
  // Positions kept from the old script would start a new sequence in the middle.
  cursor_.clear();
  return true;
}

bool StandIn::LoadScriptFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  const nlohmann::json j = ParseJsonBounded(text.str(), why);
  if (j.is_discarded()) {
    if (error) *error = why;
    return false;
  }
  return SetScript(j, error);
}

void StandIn::SetAnswer(const std::string& operation, Answer answer) { QueueAnswers(operation, {std::move(answer)}); }

// An empty list removes the operation's entry, so its calls fall back to the default answer.
// Either way the cursor is dropped and a new list starts at its first entry.
void StandIn::QueueAnswers(const std::string& operation, std::vector<Answer> answers) {
  std::lock_guard lock(mutex_);
  if (answers.empty()) {
    script_.erase(operation);
  } else {
    // Answers built in code have not passed through FromJson, so the frame limits are applied
    // here.
    for (auto& a : answers) a.delayFrames = std::clamp(a.delayFrames, 1, kMaxDelayFrames);
    script_[operation] = std::move(answers);
  }
  cursor_.erase(operation);
}

void StandIn::SetDefaultAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answer.delayFrames = std::clamp(answer.delayFrames, 1, kMaxDelayFrames);
  default_ = std::move(answer);
}

// Deliveries already scheduled are unaffected, because each pending entry carries its own copy of
// the answer.
void StandIn::ClearScript() {
  std::lock_guard lock(mutex_);
  default_ = Answer{};
  script_.clear();
  cursor_.clear();
}

std::vector<StandIn::RecordedCall> StandIn::Calls() const {
  std::lock_guard lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

std::vector<StandIn::RecordedCall> StandIn::CallsOf(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedCall> out;
  for (auto& c : calls_)
    if (c.operation == operation) out.push_back(c);
  return out;
}

// Reads a tally kept apart from the records: after 300 calls of one operation with a limit of 256,
// this returns 300 while CallsOf finds 256.
int StandIn::CountOf(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(operation);
  return it == counts_.end() ? 0 : it->second;
}

void StandIn::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  counts_.clear();
}

void StandIn::SetRecordLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  recordLimit_ = limit;
  while (calls_.size() > recordLimit_) calls_.pop_front();
}

std::size_t StandIn::RecordLimit() const {
  std::lock_guard lock(mutex_);
  return recordLimit_;
}

// The caller must hold mutex_. The count goes up before the limit is looked at, so a limit of 0
// still counts.
void StandIn::Keep(RecordedCall call) {
  ++counts_[call.operation];
  if (recordLimit_ == 0) return;
  if (calls_.size() >= recordLimit_) calls_.pop_front();
  calls_.push_back(std::move(call));
}

int StandIn::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(pending_.size());
}

// Covers only what Pump has already handed to the workers, not entries still waiting in pending_.
// It must not be called from a worker delivery, which would wait for itself to finish.
void StandIn::JoinWorkers() {
  std::unique_lock lock(deliveryMutex_);
  deliveryCv_.wait(lock, [this] { return deliveries_.empty() && delivering_ == 0; });
}

void StandIn::DeliveryLoop() {
  MainThreadQueue::BindThisThread(mainQueue_);
  std::unique_lock lock(deliveryMutex_);
  for (;;) {
    deliveryCv_.wait(lock, [this] { return stopDeliveries_ || !deliveries_.empty(); });
    if (deliveries_.empty()) return;  // stopping, nothing left
    auto job = std::move(deliveries_.front());
    deliveries_.pop_front();
    ++delivering_;
    lock.unlock();
    job();
    // Destroys the callback and its captures while the lock is released, and before JoinWorkers
    // can count the job as finished.
    job = nullptr;
    lock.lock();
    --delivering_;
    deliveryCv_.notify_all();
  }
}

void StandIn::StopDeliveries() {
  {
    std::lock_guard lock(deliveryMutex_);
    // Set under the lock so that a thread between testing its wait condition and going to sleep
    // cannot miss the change.
    stopDeliveries_ = true;
  }
  deliveryCv_.notify_all();
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
}

// The caller must hold mutex_. The cursor stops at the list's size and the index is capped at the
// last entry, so with two entries successive calls take 0, 1, 1 and so on.
StandIn::Answer StandIn::NextAnswer(const std::string& operation) {
  auto it = script_.find(operation);
  if (it == script_.end()) return default_;
  std::size_t& i = cursor_[operation];
  const Answer& a = it->second[std::min(i, it->second.size() - 1)];
  if (i < it->second.size()) ++i;
  return a;
}

bool StandIn::Scripted(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  return script_.count(operation) > 0;
}

void StandIn::Record(const std::string& operation, nlohmann::json args) {
  // The frame count is only read on the main thread; a worker's call is stamped -1.
  const int frame = world_.IsMainThread() ? world_.time().frameCount : -1;
  std::lock_guard lock(mutex_);
  Keep(RecordedCall{operation, std::move(args), frame});
}

StandIn::Answer StandIn::Call(const std::string& operation, nlohmann::json args, Delivery deliver) {
  return Schedule(operation, std::move(args), nullptr, std::move(deliver));
}

// The script is not consulted, so the operation's sequence does not advance.
StandIn::Answer StandIn::CallWith(const std::string& operation, nlohmann::json args, Answer answer, Delivery deliver) {
  answer.delayFrames = std::clamp(answer.delayFrames, 1, kMaxDelayFrames);
  return Schedule(operation, std::move(args), &answer, std::move(deliver));
}

// Recording and picking the answer share one lock, so with concurrent calls the record order
// matches the order in which a sequence is used up. A "never" answer, or an empty `deliver`, still
// records the call and uses up its entry but leaves nothing pending.
StandIn::Answer StandIn::Schedule(const std::string& operation, nlohmann::json args, const Answer* forced, Delivery deliver) {
  const bool main = world_.IsMainThread();
  const int frame = main ? world_.time().frameCount : -1;
  const double now = main ? world_.time().unscaledTime : 0.0;
  std::lock_guard lock(mutex_);
  Keep(RecordedCall{operation, std::move(args), frame});
  Answer a = forced ? *forced : NextAnswer(operation);
  if (a.outcome != Outcome::Never && deliver) {
    Pending p;
    p.answer = a;
    p.deliver = std::move(deliver);
    // A call from another thread is due at the next pump that sees it, plus its delay.
    p.dueFrame = main ? frame + a.delayFrames : -a.delayFrames;
    // Negative values mark a stamp Pump has yet to fill in; the extra -1.0 keeps even a zero delay
    // negative. A delay of 2.5 is stored as -3.5 and becomes now + 2.5, and 3 frames stored as -3
    // become 102 at a pump in frame 100.
    p.dueTime = main ? now + a.delaySeconds : -a.delaySeconds - 1.0;
    pending_.push_back(std::move(p));
  }
  return a;
}

void StandIn::Pump() {
  const int frame = world_.time().frameCount;
  const double now = world_.time().unscaledTime;
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    for (auto& p : pending_) {
      // Entries made off the main thread get their clock stamps at the first pump.
      if (p.dueFrame < 0) p.dueFrame = frame - 1 - p.dueFrame;
      if (p.dueTime < 0) p.dueTime = now + (-p.dueTime - 1.0);
    }
    // Both the frame and the time must be reached. The stable partition keeps call order among the
    // due entries and among those that stay.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return !(frame >= p.dueFrame && now >= p.dueTime); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::vector<Pending> sameFrame;
    for (auto& p : due) {
      if (p.answer.twice && !p.second) {
        Pending again = p;
        // Marks the copy so that it is not repeated again when its own turn comes.
        again.second = true;
        again.dueFrame = frame + 1;
        again.dueTime = now;
        if (p.answer.twiceSameFrame) sameFrame.push_back(std::move(again));
        else pending_.push_back(std::move(again));
      }
    }
    // Collected separately because growing `due` inside the loop above would invalidate its
    // iterators. These repeats therefore run after all the first deliveries of this pump.
    for (auto& p : sameFrame) due.push_back(std::move(p));
  }
  // Delivered outside the lock: a delivery may call the stand-in again.
  for (auto& p : due) Deliver(std::move(p));
}

void StandIn::Deliver(Pending p) {
  if ((p.answer.worker || workerByDefault_) && allowWorker_) {
    std::lock_guard lock(deliveryMutex_);
    // Once stopping has begun the answer is dropped. Otherwise the threads start with the first
    // job, and they find it by testing the queue even if they were not yet waiting when notified.
    if (!stopDeliveries_) {
      deliveries_.push_back([d = std::move(p.deliver), a = std::move(p.answer)] { d(a); });
      if (workers_.empty())
        for (int i = 0; i < kDeliveryThreads; ++i) workers_.emplace_back([this] { DeliveryLoop(); });
      deliveryCv_.notify_one();
    }
    return;
  }
  p.deliver(p.answer);
}

}  // namespace eng
