#pragma once
// The device vibrator: one-shot and waveform effects and cancel, with the rules of the phone
// platform (durations above zero, amplitudes 1..255 or the default). There is no motor
// here: the World's vibrator records what it was asked, and tests read it back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {

struct VibrationRequest {
  enum class Kind { OneShot, Waveform, Cancel };
  Kind kind = Kind::OneShot;
  std::int64_t durationMs = 0;            // one-shot
  int amplitude = -1;                     // one-shot, as asked
  std::vector<std::int64_t> timings;      // waveform: alternating off/on spans in ms, off first
  std::vector<int> amplitudes;            // waveform: one per timing (empty: on/off pattern)
  int repeat = -1;                        // waveform: index to loop from, -1 plays once
  bool accepted = true;                   // false: refused (see `error`), nothing played
  bool played = true;                     // false when the device has no vibrator
  std::string error;
  int frame = 0;
  double time = 0;                        // unscaled seconds since start-up
};

class Vibrator : public WorldService {
 public:
  static constexpr int kDefaultAmplitude = -1;

  explicit Vibrator(World& world);

  // The platform face (current World).
  static bool Vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude);
  static bool VibrateWaveform(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat = -1);
  static bool VibrateWaveform(std::vector<std::int64_t> timings, int repeat = -1);
  static void Cancel();
  static bool hasVibrator();
  static bool hasAmplitudeControl();
  static Vibrator& Current();

  // The recorder.
  const std::vector<VibrationRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  void SetHasVibrator(bool has) { hasVibrator_ = has; }
  void SetHasAmplitudeControl(bool has) { hasAmplitudeControl_ = has; }
  // Whether the last accepted effect is still running at the World's current time.
  bool IsVibrating() const;

 private:
  bool Record(VibrationRequest r);
  World& world_;
  std::vector<VibrationRequest> requests_;
  bool hasVibrator_ = true;
  bool hasAmplitudeControl_ = true;
  double activeUntil_ = -1;  // unscaled time; infinity while a waveform repeats
};

}  // namespace eng
