#pragma once
// Holds one key of the full-screen blocker for a scope and releases it on every way out:
// return, exception, or the cancellation of the task that owns the scope.
//
//   FullScreenBlockerHold hold(7);
//   co_await ...;            // cancelled here: the key is still released
//   hold.Release();          // early release; the destructor then does nothing
//
// The key is not counted (see UIFullScreenBlocker): releasing it ends every hold of that key.
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/framework/UIFullScreenBlocker.h"

class FullScreenBlockerHold {
 public:
  // Locks `key` on the live blocker (made when there is none).
  explicit FullScreenBlockerHold(std::int32_t key);
  ~FullScreenBlockerHold() { Release(); }

  FullScreenBlockerHold(FullScreenBlockerHold&& other) noexcept;
  FullScreenBlockerHold& operator=(FullScreenBlockerHold&& other) noexcept;
  FullScreenBlockerHold(const FullScreenBlockerHold&) = delete;
  FullScreenBlockerHold& operator=(const FullScreenBlockerHold&) = delete;

  void Release();
  bool IsHolding() const { return holding_; }
  std::int32_t key() const { return key_; }

 private:
  eng::Ref<UIFullScreenBlocker> blocker_;
  std::int32_t key_ = 0;
  bool holding_ = false;
};
