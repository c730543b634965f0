#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace eng {

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
  if (!clip) return 0;
  Voice v{++next_, clip, gain, loop, 0};
  voices_[v.id] = v;
  history_.push_back(v);
  return v.id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.gain = gain;
}

double NullAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioBackend::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.position += seconds;
    const double len = v.clip->length();
    if (v.position >= len) {
      if (v.loop && len > 0) {
        v.position = std::fmod(v.position, len);
      } else {
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Voices() const {
  std::vector<Voice> out;
  for (auto& [id, v] : voices_) out.push_back(v);
  return out;
}

}  // namespace eng
