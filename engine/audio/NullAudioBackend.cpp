/*
 * Simulates playback by moving each voice's position on by the time given to Advance and dropping
 * it at the clip's end. voices_ stays sorted by id because Play appends growing ids and both Stop
 * and Advance keep the order; Find's binary search depends on that. history_ holds copies made as
 * voices start, so later gain changes do not show there.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace eng {

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
  if (!clip) return 0;
  Voice v{++next_, clip, gain, loop, 0};
  voices_.push_back(v);
  // At 8192 entries the older half goes in one move, so trimming falls on one call in 4096.
  if (history_.size() >= 2 * kHistoryKept) history_.erase(history_.begin(), history_.end() - kHistoryKept);
  history_.push_back(v);
  return v.id;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
  return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) voices_.erase(voices_.begin() + (v - voices_.data()));
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Find(voice)) v->gain = gain;
}

double NullAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0.0;
}

void NullAudioBackend::Advance(double seconds) {
  // One pass that keeps the voices still playing, in order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    v.position += seconds;
    const double len = v.clip->length();
    if (v.position >= len) {
      // A looping clip of length 2 at 2.2 goes on from 0.2. One of length 0 ends, since fmod by
      // zero gives NaN.
      if (v.loop && len > 0)
        v.position = std::fmod(v.position, len);
      else
        continue;
    }
    if (kept != i) voices_[kept] = std::move(v);
    ++kept;
  }
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Voices() const { return voices_; }

}  // namespace eng
