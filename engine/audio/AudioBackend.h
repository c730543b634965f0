#pragma once
// What plays the voices of the audio sources: SDL_mixer, or the null backend that only keeps
// time. Main thread only; a backend's own audio thread never calls back into game code.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = std::uint64_t;  // 0 is no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Starts a voice; 0 when it cannot be played (the reason is logged once per clip).
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Seconds into the clip.
  virtual double Position(VoiceId voice) const = 0;
  // Once a frame with the frame's unscaled time.
  virtual void Advance(double seconds) = 0;
};

}  // namespace eng
