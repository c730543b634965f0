#pragma once
// Cancellation sources and tokens. A source cancels once; its tokens see it. Linked sources
// cancel when any parent does; a token can be bound to an object's destruction.
//
// Callbacks registered on a token run on the main thread: inside Cancel() when it is
// called there, otherwise at the next drain of the main-thread queue.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class Object;
class CancellationToken;

namespace detail {
struct CancelState;
}  // namespace detail

// Keeps a callback registered; unregisters when destroyed or disposed (in constant time:
// many waits share one token per owner or per level).
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancelState> s, std::uint32_t slot, std::uint32_t generation)
      : state_(std::move(s)), slot_(slot), generation_(generation) {}
  CancellationRegistration(CancellationRegistration&& o) noexcept
      : state_(std::move(o.state_)), slot_(o.slot_), generation_(o.generation_) {
    o.state_.reset();
  }
  CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
      Dispose();
      state_ = std::move(o.state_);
      o.state_.reset();
      slot_ = o.slot_;
      generation_ = o.generation_;
    }
    return *this;
  }
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }
  void Dispose();
  // The same, through a token of the same source that the caller holds anyway (a wait holds
  // its token): saves locking the weak reference on the path every finished wait takes.
  void Dispose(const CancellationToken& held);

 private:
  std::weak_ptr<detail::CancelState> state_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

class CancellationToken {
 public:
  // The empty token: never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }
  // A token that is cancelled already.
  static CancellationToken Canceled();

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const;

  // Runs `fn` on cancellation (at once, when cancelled already).
  CancellationRegistration Register(std::function<void()> fn) const;
  // Registers only when not cancelled yet; false (and nothing registered) otherwise.
  bool TryRegister(std::function<void()> fn, CancellationRegistration& out) const;
  // The same for a holder that keeps this token until it unregisters (a wait keeps its
  // token): no weak reference is taken; UnregisterHeld(slot, generation) on this token ends
  // it, and does nothing once the callback has run.
  bool TryRegisterHeld(std::function<void()> fn, std::uint32_t& slot, std::uint32_t& generation) const;
  void UnregisterHeld(std::uint32_t slot, std::uint32_t generation) const;

  bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

 private:
  friend class CancellationTokenSource;
  friend class CancellationRegistration;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  // Shares one cancellation (copies cancel together).
  CancellationTokenSource(const CancellationTokenSource&) = default;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = default;
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const;
  // Idempotent; safe from any thread.
  void Cancel();
  // Drops the links to parent tokens (a linked source stops following them).
  void Dispose();

  // Cancelled when any of the tokens is (or at once when one already is).
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
  static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);

 private:
  std::shared_ptr<detail::CancelState> state_;
};

// A token cancelled when `owner` is destroyed (cancelled already when it is null or being
// destroyed). One source per object, made on first use.
CancellationToken GetCancellationTokenOnDestroy(const Object* owner);

}  // namespace eng
