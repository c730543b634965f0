/*
 * Checks vibration requests and logs them, refused ones included, in the current World's Vibrator.
 * The static calls build a VibrationRequest and hand it to Record, which stamps it with frame and
 * time, decides whether it played and moves the end time that IsVibrating compares with the clock.
 * The result of a Vibrate call says whether the request was accepted, so it is true even on a
 * device without a vibrator.
 */
#include "engine/platform/Vibrator.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {
// For one-shots only: 0 is refused here, while the waveform check admits it.
bool ValidAmplitude(int a) { return a == Vibrator::kDefaultAmplitude || (a >= 1 && a <= 255); }
}  // namespace

Vibrator::Vibrator(World& world) : world_(world) {}

Vibrator& Vibrator::Current() { return World::Current().Service<Vibrator>(); }

bool Vibrator::Record(VibrationRequest r) {
  r.frame = world_.time().frameCount;
  r.time = world_.time().unscaledTime;
  // Overrides the default of true. A request that did not play leaves activeUntil_ alone, so a
  // refused one does not cut short a running effect.
  r.played = r.accepted && hasVibrator_;
  if (!r.accepted) Log::Warning("vibrator: refused: {}", r.error);
  if (r.played) {
    switch (r.kind) {
      // Replaces the earlier end, even a later one: 250 ms asked at 10 s ends at 10.25.
      case VibrationRequest::Kind::OneShot: activeUntil_ = r.time + r.durationMs / 1000.0; break;
      case VibrationRequest::Kind::Waveform: {
        if (r.repeat >= 0) {
          // Runs until a Cancel or another played effect sets a new end.
          activeUntil_ = std::numeric_limits<double>::infinity();
        } else {
          std::int64_t total = 0;
          // Off spans count too: {100, 200, 50} started at 4 s ends at 4.35.
          for (auto t : r.timings) total += t;
          activeUntil_ = r.time + total / 1000.0;
        }
        break;
      }
      case VibrationRequest::Kind::Cancel: activeUntil_ = -1; break;
    }
  }
  // Read before the move below, after which r should not be relied on.
  const bool ok = r.accepted;
  requests_.push_back(std::move(r));
  return ok;
}

bool Vibrator::Vibrate(std::int64_t milliseconds, int amplitude) {
  VibrationRequest r;
  r.kind = VibrationRequest::Kind::OneShot;
  r.durationMs = milliseconds;
  r.amplitude = amplitude;
  if (milliseconds <= 0) {
    r.accepted = false;
    r.error = fmt::format("duration must be above 0 ms, was {}", milliseconds);
  } else if (!ValidAmplitude(amplitude)) {
    r.accepted = false;
    r.error = fmt::format("amplitude must be 1..255 or the default, was {}", amplitude);
  }
  return Current().Record(std::move(r));
}

bool Vibrator::VibrateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat) {
  VibrationRequest r;
  r.kind = VibrationRequest::Kind::Waveform;
  r.repeat = repeat;
  std::int64_t total = 0;
  bool negative = false, badAmplitude = false;
  for (auto t : timings) {
    negative |= t < 0;
    total += t;
  }
  for (int a : amplitudes) badAmplitude |= !(a == kDefaultAmplitude || (a >= 0 && a <= 255));
  // The first broken rule supplies the reason. With three timings, repeat may be -1 to 2.
  if (timings.empty()) r.error = "a waveform needs at least one timing";
  else if (!amplitudes.empty() && amplitudes.size() != timings.size())
    r.error = fmt::format("{} timings but {} amplitudes", timings.size(), amplitudes.size());
  else if (negative) r.error = "timings must not be negative";
  else if (total == 0) r.error = "a waveform must last longer than 0 ms";
  else if (badAmplitude) r.error = "amplitudes must be 0..255 or the default";
  else if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
    r.error = fmt::format("repeat index {} is outside the {} timings", repeat, timings.size());
  // An empty error is what marks acceptance, so each rule above must set a text.
  r.accepted = r.error.empty();
  // Moved only now, as the checks and messages above still read both lists.
  r.timings = std::move(timings);
  r.amplitudes = std::move(amplitudes);
  return Current().Record(std::move(r));
}

bool Vibrator::VibrateWaveform(std::vector<std::int64_t> timings, int repeat) {
  return VibrateWaveform(std::move(timings), {}, repeat);
}

void Vibrator::Cancel() {
  VibrationRequest r;
  r.kind = VibrationRequest::Kind::Cancel;
  Current().Record(std::move(r));
}

bool Vibrator::hasVibrator() { return Current().hasVibrator_; }
bool Vibrator::hasAmplitudeControl() { return Current().hasVibrator_ && Current().hasAmplitudeControl_; }

// The end itself is excluded: an effect ending at 10.25 is over at 10.25.
bool Vibrator::IsVibrating() const { return world_.time().unscaledTime < activeUntil_; }

}  // namespace eng
