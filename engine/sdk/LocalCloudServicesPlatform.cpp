/*
 * Answers the game's cloud-services calls from scripted outcomes instead of a real backend. Each
 * request goes through the inherited Call, and the Answer is turned into a TaskResult, a string or
 * a thrown SdkError. A completed initialization stores the flag and environment name under one
 * mutex, which the two getters also take, so they can be read from another thread.
 */
#include "engine/sdk/LocalCloudServicesPlatform.h"

#include "engine/reflect/FieldCodecs.h"

namespace eng::sdk {

using nlohmann::json;

CloudServicesPlatform& CloudServices() { return World::Current().Service<LocalCloudServicesPlatform>(); }

LocalCloudServicesPlatform::LocalCloudServicesPlatform(World& world) : StandIn(world, "cloud_services") {}

void LocalCloudServicesPlatform::InitializeAsync(const std::string& environmentName, std::function<void(TaskResult)> done) {
  // A "throw" result is seen twice: the callback returns early, so done is not run and no state
  // changes, and the check after Call then throws to the caller.
  const Answer a = Call("InitializeAsync", {{"environment", environmentName}},
                        [this, environmentName, done = std::move(done)](const Answer& answer) {
                          if (answer.result.is_string() && answer.result.get<std::string>() == "throw") return;
                          TaskResult r = TaskResult::Completed;
                          if (answer.outcome == Outcome::Fail) r = TaskResult::Faulted;
                          if (answer.outcome == Outcome::Cancel) r = TaskResult::Canceled;
                          {
                            // The inner scope drops the lock before done runs; mutex_ is not
                            // recursive, so a done that asks IsInitialized would otherwise
                            // deadlock.
                            std::lock_guard lock(mutex_);
                            if (r == TaskResult::Completed) {
                              initialized_ = true;
                              environment_ = environmentName;
                            }
                          }
                          if (done) done(r);
                        });
  if (a.result.is_string() && a.result.get<std::string>() == "throw")
    throw SdkError(a.message.empty() ? "the cloud-services platform could not start" : a.message);
}

bool LocalCloudServicesPlatform::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string LocalCloudServicesPlatform::EnvironmentName() const {
  std::lock_guard lock(mutex_);
  return environment_;
}

std::string LocalCloudServicesPlatform::GetAdvertisingId() {
  // Answered in the call, as the blocking platform query is.
  const Answer a = Call("GetAdvertisingId", json::object(), nullptr);
  if (a.outcome == Outcome::Fail || a.outcome == Outcome::Cancel)
    throw SdkError(a.message.empty() ? "the advertising-id service is unavailable" : a.message);
  // A result that is not a string reads as an empty id, not as an error.
  return a.result.is_string() ? a.result.get<std::string>() : std::string();
}

}  // namespace eng::sdk
