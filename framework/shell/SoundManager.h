#pragma once
// Background music (a shuffled rotation of the configured tracks) and one-shot effects, through
// a mixer whose "BGMusic" and "SoundFx" groups it sets in decibels. The settings' music and
// sound switches reach it at start from the stored settings and later through the event bus.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "framework/shell/AudioClipName.h"

struct SoundDataSO;

// A member's name is the name of the mixer's volume parameter of that group.
enum class SoundMixerGroup : std::int32_t { BGMusic = 0, SoundFx = 1 };
ENG_ENUM_TABLE(SoundMixerGroup, BGMusic, SoundFx)

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  // Scene content. Sources left empty are made on this object, routed to the mixer's groups;
  // an empty mixer is the shipped "MainMixer".
  std::shared_ptr<eng::AudioMixer> audioMixer;
  eng::Ref<eng::AudioSource> bgMusicSource;
  eng::Ref<eng::AudioSource> fxMusicSource;
  std::shared_ptr<SoundDataSO> soundDataSO;
  std::vector<std::shared_ptr<eng::AudioClip>> backgroundMusics;

  // Scene content read from templates; the sound table is configuration and is found, not set.
  static void Fields(eng::FieldTable<SoundManager>& t);

  // Music is wanted: the next frame starts a track.
  void PlayBackGroundMusic();
  void StopBackGroundMusic();
  bool isMusicPlaying() const { return isMusicPlaying_; }

  void PlayOneShot(const std::shared_ptr<eng::AudioClip>& clip, float volume);
  // The sound table's clip at its default volume; nothing when the table has no entry.
  void PlayOneShot(AudioClipName name);
  // Stops every effect still playing.
  void StopOneShot();

  // Volumes 0..1 from the settings; effects go up to +6.02 dB at 1.
  void OnChangeMusicVolume(float value);
  void OnChangeSoundFxVolume(float value);

  // Tracks not yet played in the current round.
  const std::vector<std::shared_ptr<eng::AudioClip>>& remainingMusics() const { return remainingMusics_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnValidate() override;

 private:
  std::shared_ptr<eng::AudioClip> PickNextTrack();
  bool isMusicPlaying_ = false;
  std::vector<std::shared_ptr<eng::AudioClip>> remainingMusics_;
};
