/*
 * Keeps one music source and one effects source playing through a shared mixer. Awake fills what
 * the scene left empty and binds the volume handlers to the event bus, then Start pushes the
 * stored switches into the mixer. Starting music only raises a flag; Update polls that flag and
 * the source, and asks PickNextTrack for a clip whenever the source is idle.
 */
#include "framework/shell/SoundManager.h"

#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/config/SoundDataSO.h"
#include "data/records/GameSettingData.h"
#include "engine/audio/AudioFields.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/T_Utility.h"

namespace {

// Zero is handled apart because log10(0) is minus infinity. 1 gives 0 dB and 0.5 about -6.02 dB; a
// negative value would give NaN.
float ToDecibels(float value) { return value == 0.f ? -100.f : 20.f * std::log10(value); }

eng::AudioSource* MakeSource(eng::GameObject* go, const std::shared_ptr<eng::AudioMixer>& mixer, SoundMixerGroup group) {
  eng::AudioSource* source = go->AddComponent<eng::AudioSource>();
  source->SetOutput(mixer, std::string(eng::EnumName(group)));
  return source;
}

// The sound table is configuration: the first one the World has loaded.
std::shared_ptr<SoundDataSO> LoadedSoundTable() {
  return eng::World::Current().Service<ConfigService>().FirstLoaded<SoundDataSO>();
}

}  // namespace

void SoundManager::Fields(eng::FieldTable<SoundManager>& t) {
  ENG_FIELD_LIST(t, audioMixer, bgMusicSource, fxMusicSource, backgroundMusics);
}

void SoundManager::Awake() {
  MonoSingleton::Awake();
  if (!IsRegisteredInstance()) return;  // a second manager removes itself
  // The mixer comes first, since MakeSource hands it to the sources made below.
  if (!audioMixer) audioMixer = eng::AudioSystem::Current().GetMixer("MainMixer");
  if (!bgMusicSource) bgMusicSource = MakeSource(gameObject(), audioMixer, SoundMixerGroup::BGMusic);
  if (!fxMusicSource) fxMusicSource = MakeSource(gameObject(), audioMixer, SoundMixerGroup::SoundFx);
  if (!soundDataSO) soundDataSO = LoadedSoundTable();
  // Assigned, not added: the last manager to wake owns the volume switches.
  GameEventBus::OnChangeSound.Set(this, &SoundManager::OnChangeMusicVolume);
  GameEventBus::OnChangeSoundFx.Set(this, &SoundManager::OnChangeSoundFxVolume);
}

void SoundManager::Start() {
  // The default of 1 means that a player with no stored choice starts with music on at 0 dB.
  OnChangeMusicVolume(static_cast<float>(eng::PlayerPrefs::GetInt(GameSettingData::IsPlayMusicKey, 1)));
  OnChangeSoundFxVolume(static_cast<float>(eng::PlayerPrefs::GetInt(GameSettingData::IsPlaySoundKey, 1)));
}

void SoundManager::OnValidate() {
  T_Utility::GetFromResources(audioMixer);
  if (!soundDataSO) soundDataSO = LoadedSoundTable();
}

void SoundManager::OnChangeMusicVolume(float value) {
  if (!audioMixer) return;
  audioMixer->SetFloat(eng::EnumName(SoundMixerGroup::BGMusic), ToDecibels(value));
}

void SoundManager::OnChangeSoundFxVolume(float value) {
  if (!audioMixer) return;
  // Doubled before the conversion, so 0.5 already gives 0 dB, while 0 stays 0 and still maps to
  // -100 dB.
  audioMixer->SetFloat(eng::EnumName(SoundMixerGroup::SoundFx), ToDecibels(2.f * value));
}

void SoundManager::PlayBackGroundMusic() { isMusicPlaying_ = true; }

void SoundManager::StopBackGroundMusic() {
  // Without clearing the flag, Update would find the stopped source idle and start another track.
  isMusicPlaying_ = false;
  if (eng::AudioSource* s = bgMusicSource.Get()) s->Stop();
}

void SoundManager::PlayOneShot(const std::shared_ptr<eng::AudioClip>& clip, float volume) {
  if (eng::AudioSource* s = fxMusicSource.Get()) s->PlayOneShot(clip, volume);
}

// Plays nothing when the table, the entry or the clip is absent, so callers need not check first.
void SoundManager::PlayOneShot(AudioClipName name) {
  if (!soundDataSO) return;
  const SoundData* data = soundDataSO->GetSoundData(name);
  if (data == nullptr) return;
  auto clip = eng::AudioSystem::Current().GetClip(data->Clip.Address);
  if (clip) PlayOneShot(clip, data->VolumeDefault);
}

void SoundManager::StopOneShot() {
  if (eng::AudioSource* s = fxMusicSource.Get()) s->Stop();
}

// Draws at random without putting back, and refills once the round is used up. A track listed
// twice is played twice a round, and the last track of one round may open the next.
// backgroundMusics must not be empty, which Update checks before calling.
std::shared_ptr<eng::AudioClip> SoundManager::PickNextTrack() {
  if (remainingMusics_.empty()) remainingMusics_ = backgroundMusics;
  const int index = eng::Random::Range(0, static_cast<int>(remainingMusics_.size()));
  // A copy of the pointer, because the slot it came from is erased below.
  auto track = remainingMusics_[static_cast<std::size_t>(index)];
  // The first equal entry goes, as a list removal by value would.
  for (auto it = remainingMusics_.begin(); it != remainingMusics_.end(); ++it)
    if (*it == track) {
      remainingMusics_.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  return track;
}

void SoundManager::Update() {
  if (backgroundMusics.empty() || !isMusicPlaying_) return;
  eng::AudioSource* source = bgMusicSource.Get();
  if (source == nullptr || source->isPlaying()) return;
  source->clip = PickNextTrack();
  source->Play();
}
