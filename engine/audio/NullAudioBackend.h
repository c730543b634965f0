#pragma once
// Plays nothing but keeps time: a voice plays for its clip's length of frame time, so
// "is playing" ends when the clip would have. Tests read back what was played.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    float gain = 1.f;
    bool loop = false;
    double position = 0;
  };

  const char* Name() const override { return "null"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGain(VoiceId voice, float gain) override;
  double Position(VoiceId voice) const override;
  void Advance(double seconds) override;

  // Voices still playing, in start order.
  std::vector<Voice> Voices() const;
  // The voices started lately, in order: at least the last kHistoryKept (older ones are dropped,
  // so a long headless run neither grows nor keeps every clip it ever played alive).
  static constexpr std::size_t kHistoryKept = 4096;
  const std::vector<Voice>& History() const { return history_; }

 private:
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  // The playing voices by id: ids only grow, so a new voice goes at the end (start order).
  std::vector<Voice> voices_;
  std::vector<Voice> history_;
  VoiceId next_ = 0;
};

}  // namespace eng
