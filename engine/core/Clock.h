#pragma once
// Wall-clock time: UTC now and the local offset. The World holds one; tests inject a manual one.
#include <chrono>
#include <memory>

namespace eng {

using UtcTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime UtcNow() const = 0;
  // Local time minus UTC.
  virtual std::chrono::minutes LocalOffset() const = 0;
  // Stepped by the World with the frame's unscaled delta (a manual clock moves; a real one ignores it).
  virtual void AdvanceFrame(std::chrono::nanoseconds) {}
  UtcTime LocalNow() const { return UtcNow() + LocalOffset(); }
};

class SystemClock final : public Clock {
 public:
  UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
  std::chrono::minutes LocalOffset() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(UtcTime start = UtcTime{} + std::chrono::hours(24 * 365 * 56),
                       std::chrono::minutes offset = std::chrono::minutes(0), bool followFrames = true)
      : now_(start), offset_(offset), followFrames_(followFrames) {}
  UtcTime UtcNow() const override { return now_; }
  std::chrono::minutes LocalOffset() const override { return offset_; }
  void AdvanceFrame(std::chrono::nanoseconds d) override {
    if (followFrames_) now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
  }
  void Set(UtcTime t) { now_ = t; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  void SetOffset(std::chrono::minutes m) { offset_ = m; }
  void SetFollowFrames(bool f) { followFrames_ = f; }

 private:
  UtcTime now_;
  std::chrono::minutes offset_;
  bool followFrames_;
};

// The current World's clock.
Clock& GetClock();
inline UtcTime UtcNow() { return GetClock().UtcNow(); }

}  // namespace eng
