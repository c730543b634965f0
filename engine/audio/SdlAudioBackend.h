#pragma once
// SDL2_mixer playback. Every voice plays on a mixer channel through a gain effect, so group
// gains above 0 dB amplify (with clipping) instead of stopping at the mixer's full volume.
// When no sound device opens, SDL's dummy driver is used instead (playback and channel ends
// then run without any sound), and the fall-back is logged.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;

  // Opens the device (or the dummy driver). False when neither opens; the reason is logged.
  bool Open();
  bool isOpen() const { return open_; }
  // SDL's audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }
  bool usingDummyDriver() const { return driver_ == "dummy"; }

  const char* Name() const override { return "sdl"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGain(VoiceId voice, float gain) override;
  double Position(VoiceId voice) const override;
  void Advance(double seconds) override;

 private:
  struct Voice {
    int channel = -1;
    double position = 0;
    double length = 0;
    bool loop = false;
  };
  int FreeChannel();
  void Close();

  bool open_ = false;
  bool initedSubsystem_ = false;
  std::string driver_;
  int channels_ = 0;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;  // voice on each channel, 0 when idle
  VoiceId next_ = 0;
  std::vector<std::string> reported_;
};

}  // namespace eng
