/*
 * Tests audio from loading clip files through mixer gains to the voices a source starts. The
 * fixture gives the AudioSystem a null backend, which keeps playback time without making sound;
 * the tests act on an AudioSource, move time with Step() and read the result from the backend's
 * voice list. Silent clips of chosen lengths make the end of each voice a matter of counting
 * frames of 1/60 s. The last test stands outside the fixture: it opens the SDL backend and waits
 * in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::AudioClip;
using eng::AudioMixer;
using eng::AudioSource;
using eng::AudioSystem;
using eng::NullAudioBackend;

class AudioTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    auto b = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move, which leaves b empty. The AudioSystem owns
    // the backend from then on, so backend_ is only for looking at it.
    backend_ = b.get();
    AudioSystem::Current().UseBackend(std::move(b));
  }
  AudioSource* MakeSource() {
    eng::GameObject* go = eng::GameObject::Create("Speaker");
    return go->AddComponent<AudioSource>();
  }
  NullAudioBackend* backend_ = nullptr;
};

TEST_F(AudioTest, ShippedClipsLoadWithTheirLengths) {
  auto& audio = AudioSystem::Current();
  for (const char* name : {"BGM_Main_Loop", "BGM_Battle_Loop", "BGM_Challenge_Loop"}) {
    auto clip = audio.GetClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->path().extension(), ".ogg");
    EXPECT_GT(clip->length(), 10.0) << name;
    EXPECT_LT(clip->length(), 30.0) << name;
    EXPECT_EQ(clip->frequency(), 22050);
  }
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(eng::Application::assetsPath() / "audio")) {
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    auto clip = AudioClip::Load(entry.path(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_GT(clip->length(), 0.02) << entry.path();
    EXPECT_LT(clip->length(), 2.0) << entry.path();
    ++effects;
  }
  // Without a lower bound the loop above would also pass on a folder with no effects in it.
  EXPECT_GE(effects, 10);
  // Compares pointers: asking twice for a name gives the same clip object, not an equal copy.
  EXPECT_EQ(audio.GetClip("SFX_ButtonClick"), audio.GetClip("SFX_ButtonClick"));  // loaded once
}

// The rows with zero bytes inside pass an explicit length, because a std::string built from a
// plain literal would stop at the first zero. Each rejected file must also leave an error text.
TEST_F(AudioTest, DamagedOrUnknownFilesAreRejected) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.wav", ""},
      {"text.wav", "hello, not a sound"},
      {"riff_only.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
      {"data_first.wav", std::string("RIFF\x10\0\0\0WAVEdata\x04\0\0\0\1\2\3\4", 24)},
      {"ogg_no_vorbis.ogg", std::string("OggS") + std::string(80, '\0')},
  };
  for (const auto& c : cases) {
    const auto path = profile() / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(AudioClip::Load(path, &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  std::string error;
  EXPECT_EQ(AudioClip::Load(profile() / "absent.wav", &error), nullptr);
  // GetClip() takes a clip name, not a path: one that climbs out of the folder gives null, just as
  // an unknown name does.
  EXPECT_EQ(AudioSystem::Current().GetClip("../i18n/en-US"), nullptr);
  EXPECT_EQ(AudioSystem::Current().GetClip("NoSuchClip"), nullptr);
}

// Gain follows 10^(dB/20), so -6.0206 dB gives 0.5. It is capped at 10, the value for 20 dB, which
// is why 40 dB does not give 100. The cap is on the gain alone: GetFloat() still returns the 40
// that was set.
TEST_F(AudioTest, MixerGroupsInDecibels) {
  auto mixer = AudioSystem::Current().GetMixer("MainMixer");
  ASSERT_NE(mixer, nullptr);
  EXPECT_TRUE(mixer->HasGroup("BGMusic"));
  EXPECT_TRUE(mixer->HasGroup("SoundFx"));
  struct Case {
    float db;
    float gain;
  } cases[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {6.0206f, 2.f}, {-100.f, 0.f}, {-80.f, 0.f}, {40.f, 10.f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(mixer->SetFloat("SoundFx", c.db));
    float back = 0;
    ASSERT_TRUE(mixer->GetFloat("SoundFx", back));
    EXPECT_FLOAT_EQ(back, c.db);
    EXPECT_NEAR(mixer->GroupGain("SoundFx"), c.gain, 1e-4) << c.db;
  }
  EXPECT_FALSE(mixer->SetFloat("Master", 0.f));
  EXPECT_FALSE(mixer->SetFloat("SoundFx", std::nanf("")));
  float v;
  EXPECT_FALSE(mixer->GetFloat("Master", v));
  // An unknown group has a gain of 1, so it leaves the volume as it is.
  EXPECT_FLOAT_EQ(mixer->GroupGain("Unknown"), 1.f);
  EXPECT_EQ(AudioSystem::Current().GetMixer("NoMixer"), nullptr);
}

TEST_F(AudioTest, NullBackendKeepsPlaybackTime) {
  AudioSource* src = MakeSource();
  src->clip = AudioClip::Silent("half", 0.5);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  // 29 frames are 0.483 s, just short of the clip's 0.5 s; the 30th frame ends it.
  Step(29);  // 29/60 s
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 29.0 / 60.0, 1e-6);
  Step(1);
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  Step(90);
  EXPECT_TRUE(src->isPlaying());
  // 90 frames are 1.5 s, three whole laps of the clip, so the expected position is back at 0.
  EXPECT_NEAR(src->time(), 0.5 * std::fmod(90.0 / 60.0 / 0.5, 1.0), 1e-6);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  // Playback runs on real (unscaled) time: a paused game still finishes its sounds.
  eng::Time::SetTimeScale(0.f);
  src->loop = false;
  src->Play();
  Step(31);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsMixWithVolumeAndGroupGain) {
  auto mixer = std::make_shared<AudioMixer>("m", std::vector<std::string>{"SoundFx"});
  AudioSource* src = MakeSource();
  src->SetOutput(mixer, "SoundFx");
  src->SetVolume(0.5f);
  auto a = AudioClip::Silent("a", 0.2);
  auto b = AudioClip::Silent("b", 0.4);
  src->PlayOneShot(a, 0.8f);
  src->PlayOneShot(b);
  ASSERT_EQ(backend_->Voices().size(), 2u);
  // A voice's gain is source volume times one-shot volume times group gain: 0.5 * 0.8 * 1 = 0.4.
  // The second shot gives no volume of its own and gets 0.5.
  EXPECT_FLOAT_EQ(backend_->Voices()[0].gain, 0.4f);
  EXPECT_FLOAT_EQ(backend_->Voices()[1].gain, 0.5f);
  mixer->SetFloat("SoundFx", 6.0206f);
  // Voices already playing take up a changed group gain in the frame step: 0.4 doubles to 0.8.
  Step();
  EXPECT_NEAR(backend_->Voices()[0].gain, 0.8f, 1e-4);
  // With the step before, 13 frames or 0.217 s have passed: more than a's 0.2 s, less than b's 0.4
  // s.
  Step(12);  // a is over, b goes on
  ASSERT_EQ(backend_->Voices().size(), 1u);
  EXPECT_EQ(backend_->Voices()[0].clip, b);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();  // stops the one-shots too
  EXPECT_TRUE(backend_->Voices().empty());
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(backend_->Voices().empty());
}

TEST_F(AudioTest, DestroyedOrDisabledSourcesFallSilent) {
  AudioSource* src = MakeSource();
  src->clip = AudioClip::Silent("long", 10);
  src->Play();
  src->PlayOneShot(AudioClip::Silent("fx", 10));
  EXPECT_EQ(backend_->Voices().size(), 2u);
  src->gameObject()->SetActive(false);
  EXPECT_TRUE(backend_->Voices().empty());
  src->Play();  // an inactive source does not play
  EXPECT_TRUE(backend_->Voices().empty());
  src->gameObject()->SetActive(true);
  src->Play();
  // One voice, not two: the one-shot cut off by the deactivation does not come back.
  EXPECT_EQ(backend_->Voices().size(), 1u);
  // Leaves src dangling, so from here on only the backend is looked at.
  eng::Object::DestroyImmediate(src->gameObject());
  EXPECT_TRUE(backend_->Voices().empty());
  Step();  // the frame step does not touch the destroyed source
}

// Without a sound device SDL_mixer cannot open; the backend falls back to SDL's dummy driver,
// says so in the log, and still plays and ends clips.
TEST(SdlAudio, OpensWithoutASoundDeviceAndPlaysThroughToTheEnd) {
  std::vector<std::string> warnings;
  const int watch = eng::Log::AddWatcher([&](eng::LogLevel l, std::string_view m) {
    if (l == eng::LogLevel::Warning) warnings.emplace_back(m);
  });
  eng::SdlAudioBackend sdl;
  const bool opened = sdl.Open();
  // The watcher writes to a local vector, so it is removed before the ASSERT, which may leave the
  // test early.
  eng::Log::RemoveWatcher(watch);
  ASSERT_TRUE(opened);
  if (sdl.usingDummyDriver()) {
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("dummy"), std::string::npos);
  }
  std::string error;
  auto clip = AudioClip::Load(eng::Application::assetsPath() / "audio" / "SFX_ButtonClick.wav", &error);
  ASSERT_NE(clip, nullptr) << error;
  const auto voice = sdl.Play(clip, 2.f, false);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(sdl.IsPlaying(voice));
  // This backend plays in real time, not by frame steps. The deadline keeps a voice that never
  // ends from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sdl.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(sdl.IsPlaying(voice));

  auto music = AudioClip::Load(eng::Application::assetsPath() / "audio" / "BGM_Main_Loop.ogg", &error);
  ASSERT_NE(music, nullptr) << error;
  const auto loop = sdl.Play(music, 1.f, true);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(sdl.IsPlaying(loop));
  sdl.Stop(loop);
  EXPECT_FALSE(sdl.IsPlaying(loop));
  // A silent clip has no file behind it. The null backend plays such clips, but this one returns
  // 0, the id that means no voice.
  EXPECT_EQ(sdl.Play(AudioClip::Silent("no file", 1), 1.f, false), 0u);
}

}  // namespace
