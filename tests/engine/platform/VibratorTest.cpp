/*
 * Checks vibration requests and their playback in a headless world. The tests call the static
 * Vibrator methods, then read the recorded requests and the vibrating state from
 * Vibrator::Current(). Playback time advances with stepped frames, about 60 to the second, so
 * durations are tested by stepping and not by waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Vibrator.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {
class VibratorTest : public testing_support::HeadlessWorld {};
}  // namespace

TEST_F(VibratorTest, RecordsOneShotsAndRunsForTheirDuration) {
  EXPECT_TRUE(Vibrator::hasVibrator());
  EXPECT_TRUE(Vibrator::Vibrate(100, 30));
  auto& v = Vibrator::Current();
  ASSERT_EQ(v.requests().size(), 1u);
  EXPECT_EQ(v.requests()[0].kind, VibrationRequest::Kind::OneShot);
  EXPECT_EQ(v.requests()[0].durationMs, 100);
  EXPECT_EQ(v.requests()[0].amplitude, 30);
  EXPECT_TRUE(v.IsVibrating());
  Step(5);  // 83 ms
  EXPECT_TRUE(v.IsVibrating());
  Step(2);  // 117 ms
  EXPECT_FALSE(v.IsVibrating());
}

TEST_F(VibratorTest, RefusesWhatThePlatformRefuses) {
  struct Case {
    long ms;
    int amplitude;
    bool ok;
  };
  // The rows sit on the limits: at least 1 ms, and an amplitude of 1 to 255 or the special value
  // -1.
  for (const Case c : std::vector<Case>{{100, -1, true}, {1, 1, true}, {100, 255, true}, {0, 30, false},
                                        {-5, 30, false}, {100, 0, false}, {100, 256, false}, {100, -2, false}}) {
    EXPECT_EQ(Vibrator::Vibrate(c.ms, c.amplitude), c.ok) << c.ms << " ms at " << c.amplitude;
    // Refused requests are recorded as well, so back() is the entry of this very row.
    const auto& last = Vibrator::Current().requests().back();
    EXPECT_EQ(last.accepted, c.ok);
    EXPECT_EQ(last.error.empty(), c.ok);
  }
}

TEST_F(VibratorTest, WaveformsRepeatUntilCancelled) {
  struct Case {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
    int repeat;
    bool ok;
  };
  // Timings and amplitudes pair up by index, though the amplitudes may be left out. The repeat
  // value is the index to loop from, and -1 means no loop.
  const std::vector<Case> cases = {
      {{0, 100, 50, 100}, {0, 255, 0, 128}, -1, true},
      {{0, 100, 50, 100}, {}, 1, true},
      {{}, {}, -1, false},
      {{0, 100}, {0}, -1, false},          // lengths differ
      {{0, -100}, {0, 10}, -1, false},     // negative timing
      {{0, 0}, {0, 10}, -1, false},        // nothing to play
      {{0, 100}, {0, 300}, -1, false},     // amplitude out of range
      {{0, 100}, {0, 10}, 2, false},       // repeat past the end
      {{0, 100}, {0, 10}, -2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vibrator::VibrateWaveform(c.timings, c.amplitudes, c.repeat), c.ok) << c.timings.size();
  }
  auto& v = Vibrator::Current();
  // Drops the table's records so that the counts below cover only the waveform and the cancel.
  v.ClearRequests();
  ASSERT_TRUE(Vibrator::VibrateWaveform({0, 100, 50}, 0));
  // One pass lasts 150 ms, so still vibrating after two seconds proves the loop.
  Step(120);  // two seconds
  EXPECT_TRUE(v.IsVibrating());
  Vibrator::Cancel();
  EXPECT_FALSE(v.IsVibrating());
  ASSERT_EQ(v.requests().size(), 2u);
  EXPECT_EQ(v.requests()[1].kind, VibrationRequest::Kind::Cancel);
  EXPECT_EQ(v.requests()[1].frame, 120);
}

TEST_F(VibratorTest, ADeviceWithoutAMotorRecordsButPlaysNothing) {
  auto& v = Vibrator::Current();
  v.SetHasVibrator(false);
  EXPECT_FALSE(Vibrator::hasVibrator());
  EXPECT_FALSE(Vibrator::hasAmplitudeControl());
  // A missing motor is no error for the caller: the call is accepted, and only played tells the
  // difference.
  EXPECT_TRUE(Vibrator::Vibrate(100));
  EXPECT_FALSE(v.requests().back().played);
  EXPECT_FALSE(v.IsVibrating());
  v.SetHasVibrator(true);
  v.SetHasAmplitudeControl(false);
  EXPECT_TRUE(Vibrator::hasVibrator());
  EXPECT_FALSE(Vibrator::hasAmplitudeControl());
}
