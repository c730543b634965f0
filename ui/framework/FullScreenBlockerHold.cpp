/*
 * Locks a key on construction and unlocks it at most once. holding_ marks the object that owes the
 * unlock: a move hands it over, and Release clears it before unlocking, so a second call does
 * nothing.
 */
#include "ui/framework/FullScreenBlockerHold.h"

#include <utility>

FullScreenBlockerHold::FullScreenBlockerHold(std::int32_t key) : key_(key) {
  if (UIFullScreenBlocker* b = UIFullScreenBlocker::Instance()) {
    blocker_ = b;
    b->Lock(key);
    holding_ = true;
  }
}

FullScreenBlockerHold::FullScreenBlockerHold(FullScreenBlockerHold&& other) noexcept
    : blocker_(std::move(other.blocker_)), key_(other.key_), holding_(std::exchange(other.holding_, false)) {}

FullScreenBlockerHold& FullScreenBlockerHold::operator=(FullScreenBlockerHold&& other) noexcept {
  if (this != &other) {
    // The key held so far must go first, since its number is overwritten below.
    Release();
    blocker_ = std::move(other.blocker_);
    key_ = other.key_;
    holding_ = std::exchange(other.holding_, false);
  }
  return *this;
}

void FullScreenBlockerHold::Release() {
  if (!std::exchange(holding_, false)) return;
  // A blocker destroyed meanwhile (scene unload) holds nothing any more.
  if (UIFullScreenBlocker* b = blocker_.Get()) b->Unlock(key_);
}
