#include "engine/sdk/SdkStandIn.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng::sdk {

using nlohmann::json;

SdkStandIn::SdkStandIn(World& world, std::string name) : world_(world), name_(std::move(name)) {
  now_ = world_.time().realtime;
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Tick(); });
  LoadScriptFile();
}

SdkStandIn::~SdkStandIn() {
  StopWorker();
  world_.RemoveFrameHook(hook_);
}

void SdkStandIn::StopWorker() {
  {
    std::lock_guard lock(workMutex_);
    if (stop_) return;
    stop_ = true;
    work_.clear();
  }
  workCv_.notify_all();
  idleCv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::filesystem::path SdkStandIn::ScriptPath() const { return Application::sdkPath() / (name_ + ".json"); }

bool SdkStandIn::LoadScriptFile() {
  const auto path = ScriptPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::ifstream in(path);
  json parsed = json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("{} stand-in: script {} is not a JSON object; running unscripted", name_, path.string());
    ClearScript();
    return false;
  }
  std::lock_guard lock(scriptMutex_);
  script_ = std::move(parsed);
  cursor_.clear();
  return true;
}

void SdkStandIn::SetScript(const std::string& op, json steps) {
  std::lock_guard lock(scriptMutex_);
  script_[op] = std::move(steps);
  cursor_.erase(op);
}

void SdkStandIn::ClearScript() {
  std::lock_guard lock(scriptMutex_);
  script_ = json::object();
  cursor_.clear();
}

json SdkStandIn::ScriptData(const std::string& key) const {
  std::lock_guard lock(scriptMutex_);
  auto it = script_.find(key);
  return it == script_.end() ? json() : *it;
}

void SdkStandIn::SetScriptData(const std::string& key, json value) {
  std::lock_guard lock(scriptMutex_);
  script_[key] = std::move(value);
}

json SdkStandIn::NextStep(const std::string& op) {
  std::lock_guard lock(scriptMutex_);
  auto it = script_.find(op);
  if (it == script_.end()) return json::object();
  if (it->is_object()) return *it;
  if (!it->is_array() || it->empty()) return json::object();
  std::size_t& at = cursor_[op];
  const json& step = (*it)[std::min(at, it->size() - 1)];
  if (at < it->size()) ++at;
  return step.is_object() ? step : json::object();
}

bool SdkStandIn::Fails(const json& step) {
  auto it = step.find("fail");
  if (it == step.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_string();
}

std::string SdkStandIn::FailReason(const json& step, std::string_view fallback) {
  auto it = step.find("fail");
  if (it != step.end() && it->is_string()) return it->get<std::string>();
  return std::string(fallback);
}

bool SdkStandIn::NeverAnswers(const json& step) { return step.value("never", false); }

void SdkStandIn::Record(std::string method, json args) const {
  const bool main = world_.IsMainThread();
  std::lock_guard lock(callMutex_);
  calls_.push_back(SdkCall{std::move(method), std::move(args), main});
}

std::vector<SdkCall> SdkStandIn::Calls() const {
  std::lock_guard lock(callMutex_);
  return calls_;
}

std::vector<SdkCall> SdkStandIn::CallsTo(std::string_view method) const {
  std::lock_guard lock(callMutex_);
  std::vector<SdkCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

int SdkStandIn::CallCount(std::string_view method) const {
  std::lock_guard lock(callMutex_);
  int n = 0;
  for (const auto& c : calls_) n += c.method == method ? 1 : 0;
  return n;
}

void SdkStandIn::ClearCalls() {
  std::lock_guard lock(callMutex_);
  calls_.clear();
}

void SdkStandIn::Answer(const json& step, On where, std::function<void()> answer) {
  if (!answer || NeverAnswers(step)) return;
  double delay = 0;
  if (auto it = step.find("delay"); it != step.end() && it->is_number()) delay = std::max(0.0, it->get<double>());
  if (delay <= 0 && where == On::Worker) {
    EnqueueWorker(std::move(answer));
    return;
  }
  std::lock_guard lock(pendingMutex_);
  pending_.push_back(Pending{now_ + delay, where, std::move(answer)});
}

int SdkStandIn::PendingAnswers() const {
  std::lock_guard lock(pendingMutex_);
  return static_cast<int>(pending_.size());
}

void SdkStandIn::Tick() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(pendingMutex_);
    now_ = world_.time().realtime;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->due <= now_) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& p : due) {
    if (p.where == On::Worker) {
      EnqueueWorker(std::move(p.fn));
    } else {
      try {
        p.fn();
      } catch (const std::exception& e) {
        Log::Error("{} stand-in: a callback threw: {}", name_, e.what());
      }
    }
  }
}

void SdkStandIn::EnqueueWorker(std::function<void()> fn) {
  {
    std::lock_guard lock(workMutex_);
    if (stop_) return;
    work_.push_back(std::move(fn));
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  }
  workCv_.notify_one();
}

void SdkStandIn::WorkerLoop() {
  std::unique_lock lock(workMutex_);
  for (;;) {
    workCv_.wait(lock, [this] { return stop_ || !work_.empty(); });
    if (stop_) return;
    auto fn = std::move(work_.front());
    work_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("{} stand-in: a callback threw on the worker: {}", name_, e.what());
    }
    lock.lock();
    busy_ = false;
    if (work_.empty()) idleCv_.notify_all();
  }
}

void SdkStandIn::Flush() {
  std::unique_lock lock(workMutex_);
  idleCv_.wait(lock, [this] { return stop_ || (work_.empty() && !busy_); });
}

}  // namespace eng::sdk
