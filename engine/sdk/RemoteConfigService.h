#pragma once
// The remote-configuration service as the game sees it: defaults, fetch, activate, values.
#include <functional>
#include <string>
#include <vector>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// A value as the service hands it out: kept as text, converted on request.
struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::StaticValue;

  // Whole numbers as written; a real number is cut toward zero; anything else reads 0.
  long long LongValue() const;
  // Any number; anything else reads 0.
  double DoubleValue() const;
  // "true", "1", "yes", "on" (any case) read true.
  bool BooleanValue() const;
  const std::string& StringValue() const { return text; }
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Defaults by key, in order; numbers and flags are kept as their text.
  virtual void SetDefaultsAsync(const nlohmann::ordered_json& defaults, std::function<void(TaskResult)> done) = 0;
  virtual void FetchAsync(std::function<void(TaskResult)> done) = 0;
  virtual LastFetchStatus lastFetchStatus() const = 0;
  // Makes the last fetched values the active ones; `activated` says whether anything changed.
  virtual void ActivateAsync(std::function<void(TaskResult, bool activated)> done) = 0;
  virtual ConfigValue GetValue(const std::string& key) = 0;
};

RemoteConfigService& RemoteConfig();

}  // namespace eng::sdk
