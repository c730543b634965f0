/*
 * Turns play, stop and volume calls into voices of the World's audio backend, holding only their
 * ids, where 0 means no voice. Awake ties the source to the AudioSystem; before that, and after
 * OnDestroy or DetachFromSystem, Backend() is null and playback calls do nothing. The system's
 * frame step calls Refresh, which drops ended voices and reapplies gains, so mixer changes reach
 * sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace eng {

// system_ is still set only if neither OnDestroy nor the system's own end cleared it; the system
// must then not keep this pointer.
AudioSource::~AudioSource() {
  if (system_) {
    Stop();
    system_->Unregister(this);
  }
}

void AudioSource::Awake() {
  system_ = &AudioSystem::Current();
  system_->Register(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system_) return;
  Stop();
  system_->Unregister(this);
  system_ = nullptr;
}

AudioBackend* AudioSource::Backend() const { return system_ ? &system_->backend() : nullptr; }

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  Refresh();
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixer> mixer, std::string group) {
  mixer_ = std::move(mixer);
  group_ = std::move(group);
  Refresh();
}

float AudioSource::GroupGain() const { return mixer_ ? mixer_->GroupGain(group_) : 1.f; }

void AudioSource::Play() {
  AudioBackend* b = Backend();
  if (!b) return;
  // The old voice ends first, even when the checks below then start nothing.
  if (main_) b->Stop(main_);
  main_ = 0;
  if (!clip || !isActiveAndEnabled()) return;
  main_ = b->Play(clip, volume_ * GroupGain(), loop);
}

void AudioSource::Stop() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->Stop(main_);
  main_ = 0;
  for (auto& o : oneShots_) b->Stop(o.id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = Backend();
  if (!b) return false;
  if (main_ && b->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return b->IsPlaying(o.id); });
}

double AudioSource::time() const {
  AudioBackend* b = Backend();
  return b && main_ ? b->Position(main_) : 0.0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioBackend* b = Backend();
  if (!b || !oneShot || !isActiveAndEnabled()) return;
  const float scale = std::max(0.f, volumeScale);
  const VoiceId id = b->Play(oneShot, volume_ * scale * GroupGain(), false);
  // The scale is kept so that Refresh can rebuild the gain: volume 0.5, scale 2 and group gain 1
  // give 1.
  if (id) oneShots_.push_back(OneShot{id, scale});
}

void AudioSource::Refresh() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_ && !b->IsPlaying(main_)) main_ = 0;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return !b->IsPlaying(o.id); }),
                  oneShots_.end());
  const float g = GroupGain();
  if (main_) b->SetGain(main_, volume_ * g);
  for (auto& o : oneShots_) b->SetGain(o.id, volume_ * o.scale * g);
}

void AudioSource::ForgetVoices() {
  main_ = 0;
  oneShots_.clear();
}

}  // namespace eng
