// The null backend's voices: each keeps its own time, ends when its clip would, and is found by
// its id after others before it have gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

using eng::AudioClip;
using eng::NullAudioBackend;
using eng::VoiceId;

namespace {

std::vector<VoiceId> Ids(const NullAudioBackend& b) {
  std::vector<VoiceId> out;
  for (const auto& v : b.Voices()) out.push_back(v.id);
  return out;
}

TEST(NullAudioBackend, VoicesEndStopAndLoopEachByItsOwnClip) {
  NullAudioBackend b;
  const VoiceId shortOne = b.Play(AudioClip::Silent("short", 0.5), 1.f, false);
  const VoiceId looped = b.Play(AudioClip::Silent("loop", 0.4), 0.2f, true);
  const VoiceId stopped = b.Play(AudioClip::Silent("stopped", 5.0), 1.f, false);
  const VoiceId longOne = b.Play(AudioClip::Silent("long", 2.0), 0.3f, false);
  EXPECT_EQ(b.Play(nullptr, 1.f, false), 0u);
  EXPECT_EQ(Ids(b), (std::vector<VoiceId>{shortOne, looped, stopped, longOne}));

  b.Stop(stopped);
  b.Stop(stopped);  // a second stop finds nothing
  b.Advance(0.3);
  b.Advance(0.3);  // the short clip ends, the looped one wraps
  EXPECT_EQ(Ids(b), (std::vector<VoiceId>{looped, longOne}));
  EXPECT_FALSE(b.IsPlaying(shortOne));
  EXPECT_FALSE(b.IsPlaying(stopped));
  EXPECT_NEAR(b.Position(looped), 0.2, 1e-9);
  EXPECT_NEAR(b.Position(longOne), 0.6, 1e-9);
  EXPECT_EQ(b.Position(shortOne), 0.0);

  b.SetGain(longOne, 0.9f);
  b.SetGain(shortOne, 0.1f);  // gone: changes nothing
  ASSERT_EQ(b.Voices().size(), 2u);
  EXPECT_FLOAT_EQ(b.Voices()[0].gain, 0.2f);
  EXPECT_FLOAT_EQ(b.Voices()[1].gain, 0.9f);

  b.Advance(1.5);
  EXPECT_EQ(Ids(b), (std::vector<VoiceId>{looped}));
  EXPECT_EQ(b.History().size(), 4u);
}

TEST(NullAudioBackend, TheHistoryKeepsTheLatestVoicesInOrderAndStaysBounded) {
  NullAudioBackend b;
  const auto clip = AudioClip::Silent("tick", 0.01);
  const std::size_t played = 5 * NullAudioBackend::kHistoryKept + 17;
  VoiceId last = 0;
  for (std::size_t i = 0; i < played; ++i) {
    last = b.Play(clip, 1.f, false);
    b.Advance(0.02);  // each ends before the next starts
    ASSERT_LE(b.History().size(), 2 * NullAudioBackend::kHistoryKept);
  }
  const auto& h = b.History();
  ASSERT_GE(h.size(), NullAudioBackend::kHistoryKept);
  EXPECT_EQ(h.back().id, last);
  for (std::size_t i = 1; i < h.size(); ++i) ASSERT_EQ(h[i].id, h[i - 1].id + 1) << "in start order, none skipped";
  EXPECT_TRUE(b.Voices().empty());
  EXPECT_EQ(clip.use_count(), static_cast<long>(h.size()) + 1) << "dropped voices let their clip go";
}

}  // namespace
