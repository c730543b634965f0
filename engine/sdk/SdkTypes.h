#pragma once
// Small types shared by the SDK interfaces.
#include <stdexcept>

namespace eng::sdk {

// What a stand-in throws where the real SDK would throw.
class SdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How an asynchronous SDK operation ended.
enum class TaskResult { Completed, Faulted, Canceled };

}  // namespace eng::sdk
