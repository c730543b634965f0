#pragma once
// Checks the content catalogue for updates and measures download sizes, reporting through
// events. The download screen starts a check when it opens and on its button.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/core/MonoSingleton.h"

class AddressableUpdateChecker : public MonoSingleton<AddressableUpdateChecker> {
 public:
  eng::Event<std::vector<std::string>> OnUpdateAvailable;  // keys with something to fetch (may be empty)
  eng::Event<> OnNoUpdatesAvailable;
  eng::Event<std::string> OnCheckError;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  eng::Task<void> CheckForContentUpdates();
  eng::Task<void> GetUpdatableAddressableKeys();
  // -1 when the size cannot be had.
  eng::Task<void> CheckDownloadSize(std::string addressableKey, std::function<void(std::int64_t)> onComplete);
  eng::Task<void> CheckMultipleDownloadSizes(std::vector<std::string> keys,
                                             std::function<void(std::map<std::string, std::int64_t>)> onComplete);
};
