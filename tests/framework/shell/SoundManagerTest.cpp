/*
 * Checks the sound manager against a null audio backend that remembers each voice it was asked to
 * play. Volume events go through the static event bus to the manager, which writes decibels into
 * two mixer groups, one for music and one for effects. Music runs as a shuffled rotation advanced
 * by frames, while effects are one-shots found by clip or by name in a sound table. Most tests use
 * a manager with a small test mixer, and two use the shipped table or template.
 */
#include "framework/shell/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/config/SoundDataSO.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/ShellTypes.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::AudioClip;

class SoundManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    auto b = std::make_unique<eng::NullAudioBackend>();
    // Ownership moves to the audio system on the next line. The raw pointer stays valid only while
    // that backend is in use.
    backend_ = b.get();
    eng::AudioSystem::Current().UseBackend(std::move(b));
    // A fixed seed makes the shuffle the same on every run.
    eng::Random::InitState(7);
  }
  SoundManager* Make() {
    SoundManager* m = SoundManager::Instance();
    // Set before the first Step, so the start-up code that applies the stored volumes already
    // finds a mixer.
    m->audioMixer = std::make_shared<eng::AudioMixer>("test", std::vector<std::string>{"BGMusic", "SoundFx"});
    m->bgMusicSource->SetOutput(m->audioMixer, "BGMusic");
    m->fxMusicSource->SetOutput(m->audioMixer, "SoundFx");
    return m;
  }
  float Db(SoundManager* m, const char* group) {
    // A value no group would have, so a read that leaves it untouched stands out in the
    // comparison.
    float v = 1234.f;
    EXPECT_TRUE(m->audioMixer->GetFloat(group, v));
    return v;
  }
  // Clips that the backend has started on the music source, in order.
  std::vector<std::string> MusicPlays() {
    std::vector<std::string> out;
    // Keeps only the test's own music, whose clip names start with "track". Rotation tracks are
    // played without looping, because the manager itself starts the next one.
    for (auto& v : backend_->History())
      if (v.loop == false && v.clip->name().rfind("track", 0) == 0) out.push_back(v.clip->name());
    return out;
  }
  eng::NullAudioBackend* backend_ = nullptr;
};

TEST_F(SoundManagerTest, VolumesBecomeDecibels) {
  SoundManager* m = Make();
  // Music is 20 * log10(value), so 0.5 gives -6.02 dB. Effects use twice the value: 0.5 becomes 1
  // and gives 0 dB, and 1 becomes 2 and gives 6.02 dB. Zero has no logarithm, so both use a floor
  // of -100 dB.
  struct Case {
    float value;
    float music;
    float fx;
  } cases[] = {{0.f, -100.f, -100.f}, {0.5f, -6.0206f, 0.f}, {1.f, 0.f, 6.0206f}, {0.25f, -12.0412f, -6.0206f}};
  for (const auto& c : cases) {
    GameEventBus::OnChangeSound.Invoke(c.value);
    GameEventBus::OnChangeSoundFx.Invoke(c.value);
    EXPECT_NEAR(Db(m, "BGMusic"), c.music, 1e-3) << c.value;
    EXPECT_NEAR(Db(m, "SoundFx"), c.fx, 1e-3) << c.value;
  }
  m->audioMixer.reset();
  GameEventBus::OnChangeSound.Invoke(0.5f);  // no mixer: nothing, no failure
}

TEST_F(SoundManagerTest, StartReadsTheStoredSwitchesWithFullVolumeByDefault) {
  SoundManager* m = Make();
  // The stored switches are read in the first frame, not when the manager is created.
  Step();
  EXPECT_NEAR(Db(m, "BGMusic"), 0.f, 1e-4);
  EXPECT_NEAR(Db(m, "SoundFx"), 6.0206f, 1e-3);

  eng::PlayerPrefs::SetInt("IsPlayMusic", 0);
  eng::PlayerPrefs::SetInt("IsPlaySound", 0);
  // Instance would return the old manager, which has already started. Destroying it forces a new
  // one that reads the changed switches.
  eng::Object::DestroyImmediate(m->gameObject());
  SoundManager* again = Make();
  Step();
  EXPECT_FLOAT_EQ(Db(again, "BGMusic"), -100.f);
  EXPECT_FLOAT_EQ(Db(again, "SoundFx"), -100.f);
  eng::PlayerPrefs::DeleteAll();
}

TEST_F(SoundManagerTest, MusicIsAShuffledRotationWithEveryTrackOncePerRound) {
  SoundManager* m = Make();
  // Half a second is 30 frames at 60 frames per second.
  for (const char* n : {"track A", "track B", "track C"}) m->backgroundMusics.push_back(AudioClip::Silent(n, 0.5));
  Step();
  EXPECT_TRUE(MusicPlays().empty());  // not wanted yet
  m->PlayBackGroundMusic();
  // Each track lasts 30 frames; the next starts on the frame after one ends.
  Step(31 * 12);
  const auto plays = MusicPlays();
  ASSERT_GE(plays.size(), 12u);
  // Looks at picks 0-2, 3-5, 6-8 and 9-11 separately. Each round must hold three different tracks,
  // but the same track may end one round and open the next.
  for (std::size_t round = 0; round + 3 <= 12; round += 3) {
    std::set<std::string> seen(plays.begin() + static_cast<long>(round), plays.begin() + static_cast<long>(round) + 3);
    EXPECT_EQ(seen.size(), 3u) << "round starting at pick " << round;
  }
  EXPECT_TRUE(m->bgMusicSource->isPlaying());

  m->StopBackGroundMusic();
  EXPECT_FALSE(m->bgMusicSource->isPlaying());
  const auto bag = m->remainingMusics();
  const std::size_t before = MusicPlays().size();
  // Longer than the 30 frames of a track, so a rotation that was still running would have started
  // another one.
  Step(40);
  EXPECT_EQ(MusicPlays().size(), before);
  EXPECT_EQ(m->remainingMusics(), bag);  // the bag survives a stop
}

TEST_F(SoundManagerTest, NoTracksPlaysNothing) {
  SoundManager* m = Make();
  m->PlayBackGroundMusic();
  Step(10);
  // An empty track list must not make the rotation pick from nothing, even though music is wanted.
  EXPECT_TRUE(backend_->History().empty());
}

TEST_F(SoundManagerTest, OneShotsByClipAndByName) {
  SoundManager* m = Make();
  auto table = std::make_shared<SoundDataSO>();
  auto click = eng::AudioSystem::Current().GetClip("SFX_ButtonClick");
  ASSERT_NE(click, nullptr);
  // The row names a file with its extension, while the lookup above uses the bare name. Both must
  // lead to the same clip object.
  table->soundDataList.push_back(SoundData{AudioClipName::SFX_ButtonClick, AudioClipAddress{"SFX_ButtonClick.wav"}, 0.25f});
  m->soundDataSO = table;
  GameEventBus::OnChangeSoundFx.Invoke(0.5f);  // 0 dB for effects

  m->PlayOneShot(AudioClipName::SFX_ButtonClick);
  m->PlayOneShot(AudioClipName::SFX_Gacha);  // not in the table: nothing
  m->PlayOneShot(AudioClip::Silent("long", 3.0), 0.5f);
  ASSERT_EQ(backend_->Voices().size(), 2u);
  EXPECT_EQ(backend_->Voices()[0].clip, click);  // one clip per file, however it is named
  // With the effects group at 0 dB, the gain is just the volume from the row. The clip overload
  // takes its volume from the caller instead.
  EXPECT_NEAR(backend_->Voices()[0].gain, 0.25f, 1e-4);
  EXPECT_NEAR(backend_->Voices()[1].gain, 0.5f, 1e-4);
  // Rounds the length up to whole frames and adds one. A clip of 0.21 s, for example, gives 12.6,
  // so 13 + 1 = 14 frames. The other clip lasts 180 frames.
  Step(static_cast<int>(std::ceil(click->length() * 60)) + 1);
  EXPECT_EQ(backend_->Voices().size(), 1u);  // the click has ended, the long one plays on
  m->StopOneShot();
  EXPECT_TRUE(backend_->Voices().empty());
  m->soundDataSO.reset();
  m->PlayOneShot(AudioClipName::SFX_ButtonClick);  // no table: nothing
  EXPECT_TRUE(backend_->Voices().empty());
}

TEST_F(SoundManagerTest, PlaysNamedEffectsFromTheShippedTable) {
  SoundManager* m = Make();
  ASSERT_TRUE(m->soundDataSO);  // found in the loaded configuration
  GameEventBus::OnChangeSoundFx.Invoke(0.5f);
  // Problems are collected rather than asserted one by one, so a bad row does not keep the rest
  // from being checked.
  std::vector<std::string> problems;
  for (const auto& e : eng::EnumTableOf<AudioClipName>()) {
    if (e.value == AudioClipName::None) continue;
    const SoundData* row = m->soundDataSO->GetSoundData(e.value);
    if (row == nullptr) {
      problems.push_back(std::string(e.name) + ": no row");
      continue;
    }
    // Ends the previous effect, so a voice count of one can only mean the effect just asked for.
    m->StopOneShot();
    m->PlayOneShot(e.value);
    const auto voices = backend_->Voices();
    if (voices.size() != 1u) {
      problems.push_back(std::string(e.name) + ": did not play");
      continue;
    }
    const auto& voice = voices[0];
    if (voice.clip->name() != e.name) problems.push_back(std::string(e.name) + ": plays " + voice.clip->name());
    // The effects group is at 0 dB, so the voice's gain can be compared directly with the row's
    // volume.
    if (std::abs(voice.gain - row->VolumeDefault) > 1e-4f) problems.push_back(std::string(e.name) + ": wrong gain");
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SoundManagerTest, TheShippedTemplatePlaysItsThreeTracksThroughTheMainMixer) {
  // The template is built from registered types, so they have to be known before it is loaded.
  ShellTypes::Register();
  auto t = eng::Template::Load("shell/SoundManager");
  ASSERT_TRUE(t);
  auto go = eng::Instantiate(*t);
  ASSERT_NE(go, nullptr);
  auto* m = go->GetComponent<SoundManager>();
  ASSERT_NE(m, nullptr);
  // The manager made from the template becomes the instance, so later calls do not create a second
  // one.
  EXPECT_EQ(SoundManager::Instance(), m);
  ASSERT_TRUE(m->audioMixer);
  EXPECT_EQ(m->audioMixer->name(), "MainMixer");
  std::set<std::string> tracks;
  for (auto& c : m->backgroundMusics) tracks.insert(c->name());
  EXPECT_EQ(tracks, (std::set<std::string>{"BGM_Main_Loop", "BGM_Battle_Loop", "BGM_Challenge_Loop"}));
  EXPECT_TRUE(m->soundDataSO);
  m->PlayBackGroundMusic();
  Step(2);
  ASSERT_TRUE(m->bgMusicSource->isPlaying());
  // The first track depends on the shuffle, so any of the three is accepted.
  EXPECT_EQ(tracks.count(m->bgMusicSource->clip->name()), 1u);
  m->PlayOneShot(AudioClipName::SFX_Level_Complete);
  // The music voice is playing too, so the effect is looked up as the newest voice.
  EXPECT_EQ(backend_->Voices().back().clip->name(), "SFX_Level_Complete");
}

TEST_F(SoundManagerTest, TheVolumeSwitchesFollowTheLatestManagerAndFallSilentWithIt) {
  SoundManager* m = Make();
  eng::Object::DestroyImmediate(m->gameObject());
  EXPECT_NO_THROW(GameEventBus::OnChangeSound.Invoke(0.5f));  // its handler is not called
  // Creates a new manager, and the same static event must now reach this one.
  SoundManager* next = Make();
  GameEventBus::OnChangeSound.Invoke(0.5f);
  EXPECT_NEAR(Db(next, "BGMusic"), -6.0206f, 1e-3);
}

}  // namespace
