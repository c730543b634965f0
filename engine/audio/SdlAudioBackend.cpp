/*
 * Plays clips through SDL_mixer, with one mixer channel per voice. Play sets up a channel and
 * records the voice; when the sound ends, the audio thread raises the channel's finished flag, and
 * the next Advance frees the channel and drops the voice. The audio thread touches no voice
 * records: it reads gains and raises flags. Open must succeed before Play gives out an id.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kMaxChannels = 256;

// Written by the main thread, read by the audio thread's effect callback.
std::array<std::atomic<float>, kMaxChannels> gGain;
// Set by the audio thread when a channel finishes; cleared when a voice starts on it.
std::array<std::atomic<bool>, kMaxChannels> gFinished;
Uint16 gFormat = AUDIO_S16SYS;

void OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxChannels) gFinished[static_cast<std::size_t>(channel)].store(true);
}

// Runs on the audio thread for blocks of a channel's samples. Gain is applied here because
// Mix_Volume cannot go above full volume, while a mixer group can amplify. Results are clamped, so
// a 16-bit sample of 30000 at gain 2 becomes 32767.
void GainEffect(int channel, void* stream, int len, void*) {
  if (channel < 0 || channel >= kMaxChannels) return;
  const float g = gGain[static_cast<std::size_t>(channel)].load(std::memory_order_relaxed);
  if (g == 1.f) return;
  if (gFormat == AUDIO_S16SYS) {
    auto* s = static_cast<Sint16*>(stream);
    const int n = len / 2;
    for (int i = 0; i < n; ++i) {
      const float v = std::clamp(static_cast<float>(s[i]) * g, -32768.f, 32767.f);
      s[i] = static_cast<Sint16>(std::lrint(v));
    }
  } else if (gFormat == AUDIO_F32SYS) {
    auto* s = static_cast<float*>(stream);
    const int n = len / 4;
    for (int i = 0; i < n; ++i) s[i] = std::clamp(s[i] * g, -1.f, 1.f);
  }
}

struct ChunkHolder {
  Mix_Chunk* chunk = nullptr;
  ~ChunkHolder() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
  if (open_) return true;
  auto tryOpen = [&]() -> bool {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initedSubsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      // Balances the init above, so that a second try can start the audio subsystem again with
      // another driver.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      initedSubsystem_ = false;
      return false;
    }
    return true;
  };
  if (!tryOpen()) {
    const std::string why = SDL_GetError();
    Log::Warning("no sound device ({}): falling back to SDL's dummy audio driver", why);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!tryOpen()) {
      Log::Error("audio could not be opened even with the dummy driver: {}", SDL_GetError());
      return false;
    }
  }
  const char* drv = SDL_GetCurrentAudioDriver();
  driver_ = drv ? drv : "";
  int freq = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &chans);
  // GainEffect must read samples in the format the mixer really runs in, so it is asked for, not
  // assumed.
  gFormat = format;
  channels_ = Mix_AllocateChannels(32);
  channelVoice_.assign(static_cast<std::size_t>(channels_), 0);
  for (auto& f : gFinished) f.store(false);
  Mix_ChannelFinished(OnChannelFinished);
  open_ = true;
  Log::Info("audio open: driver {}, {} Hz, {} channels", driver_, freq, chans);
  return true;
}

void SdlAudioBackend::Close() {
  if (!open_) return;
  // Unhooked first so that the halt below does not raise finished flags.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  initedSubsystem_ = false;
  voices_.clear();
}

// A channel whose sound has ended still belongs to its voice until Advance or Stop clears
// channelVoice_, so an old id cannot act on a newer sound. When all are taken the count doubles,
// from 32 to 64 and on up to 256; -1 means that no channel could be found.
int SdlAudioBackend::FreeChannel() {
  for (int c = 0; c < channels_; ++c)
    if (channelVoice_[static_cast<std::size_t>(c)] == 0 && !Mix_Playing(c)) return c;
  if (channels_ >= kMaxChannels) return -1;
  channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
  channelVoice_.resize(static_cast<std::size_t>(channels_), 0);
  for (int c = 0; c < channels_; ++c)
    if (channelVoice_[static_cast<std::size_t>(c)] == 0 && !Mix_Playing(c)) return c;
  return -1;
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
  if (!open_ || !clip) return 0;
  Mix_Chunk* chunk = nullptr;
  {
    // The lock covers both the check and the load, so two threads cannot decode the same clip
    // twice.
    std::lock_guard lock(clip->backendMutex);
    if (!clip->backendData) {
      if (clip->path().empty()) return 0;  // a clip without a file has nothing to play
      auto holder = std::make_shared<ChunkHolder>();
      holder->chunk = Mix_LoadWAV(clip->path().string().c_str());
      if (!holder->chunk) {
        const std::string p = clip->path().string();
        if (std::find(reported_.begin(), reported_.end(), p) == reported_.end()) {
          reported_.push_back(p);
          Log::Error("sound '{}' cannot be decoded: {}", p, Mix_GetError());
        }
        return 0;
      }
      // The shared_ptr keeps ChunkHolder's destructor even with its type erased to void, so the
      // chunk is freed with the last reference.
      clip->backendData = holder;
    }
    chunk = static_cast<ChunkHolder*>(clip->backendData.get())->chunk;
  }
  Advance(0);  // frees channels that ended since the last frame
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("no free audio channel for '{}'", clip->name());
    return 0;
  }
  const auto idx = static_cast<std::size_t>(channel);
  gGain[idx].store(gain);
  // Cleared before the start: doing it afterwards could wipe out the flag of a very short sound
  // that had already ended. The channel's previous sound may have left it set.
  gFinished[idx].store(false);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  // SDL_mixer drops a channel's effects when its sound ends, so the effect is registered anew for
  // each voice.
  Mix_RegisterEffect(channel, GainEffect, nullptr, nullptr);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("sound '{}' did not start: {}", clip->name(), Mix_GetError());
    return 0;
  }
  const VoiceId id = ++next_;
  voices_[id] = Voice{channel, 0, clip->length(), loop};
  channelVoice_[idx] = id;
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const int channel = it->second.channel;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
  voices_.erase(it);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return !gFinished[static_cast<std::size_t>(it->second.channel)].load();
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) gGain[static_cast<std::size_t>(it->second.channel)].store(gain);
}

double SdlAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

void SdlAudioBackend::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const auto idx = static_cast<std::size_t>(v.channel);
    if (gFinished[idx].load()) {
      channelVoice_[idx] = 0;
      it = voices_.erase(it);
      continue;
    }
    // Position is estimated from the time passed in, not read from the device: looping wraps it,
    // otherwise it stops at the clip's length.
    v.position += seconds;
    if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
    else v.position = std::min(v.position, v.length);
    ++it;
  }
}

}  // namespace eng
