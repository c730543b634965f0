#pragma once
// Plays clips: one main clip (Play/Stop, optionally looping) and any number of one-shots, all
// at the source's volume through its mixer group's gain.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1

  // The mixer group this source plays through; none plays at the source's own volume.
  void SetOutput(std::shared_ptr<AudioMixer> mixer, std::string group);
  const std::string& outputGroup() const { return group_; }

  void Play();
  void Stop();  // the main clip and every one-shot
  // The main clip or a one-shot is still sounding.
  bool isPlaying() const;
  // Seconds into the main clip.
  double time() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);

  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the AudioSystem.
  void Refresh();
  void ForgetVoices();
  void DetachFromSystem() { system_ = nullptr; }

 private:
  float GroupGain() const;
  AudioBackend* Backend() const;
  AudioSystem* system_ = nullptr;
  float volume_ = 1.f;
  std::shared_ptr<AudioMixer> mixer_;
  std::string group_;
  VoiceId main_ = 0;
  struct OneShot {
    VoiceId id;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
