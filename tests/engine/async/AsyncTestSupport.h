#pragma once
// Shared bits of the task tests: a World fixture that records failures reaching the
// unobserved-failure sink, and a bounded wait for work that runs on worker threads.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Async.h"
#include "support/HeadlessWorld.h"

namespace async_test {

class AsyncWorld : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    previous_ = eng::SetUnobservedFailureSink([this](std::exception_ptr e) { sunk.push_back(eng::DescribeFailure(e)); });
  }
  void TearDown() override {
    HeadlessWorld::TearDown();  // the World's end may still report
    eng::SetUnobservedFailureSink(std::move(previous_));
  }

  // Steps frames until `done` holds; worker threads get real time to finish, bounded.
  template <typename Pred>
  bool StepUntil(Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  std::vector<std::string> sunk;

 private:
  eng::UnobservedFailureSink previous_;
};

}  // namespace async_test
