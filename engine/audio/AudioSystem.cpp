/*
 * Gives a World its audio backend, its caches of clips and mixers, and the frame step that drives
 * playback and sources. The backend is made on the first call to backend() unless UseBackend has
 * supplied one, and until there is one Step does nothing. Sources are held as plain pointers, so
 * they must unregister before they go, and the destructor detaches those that remain.
 */
#include "engine/audio/AudioSystem.h"

#include <atomic>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Read when a system first makes its backend, so a later change does not touch a system that
// already has one.
std::atomic<AudioBackendKind> gPreferred{AudioBackendKind::Null};
}

AudioSystem::AudioSystem(World& world) : world_(world) {
  hook_ = world_.AddFrameHook(FramePhase::AfterLateUpdate, [this] { Step(); });
}

AudioSystem::~AudioSystem() {
  world_.RemoveFrameHook(hook_);
  for (AudioSource* s : sources_) s->DetachFromSystem();
}

AudioSystem& AudioSystem::Current() { return World::Current().Service<AudioSystem>(); }

void AudioSystem::SetPreferredBackend(AudioBackendKind kind) { gPreferred.store(kind); }
AudioBackendKind AudioSystem::PreferredBackend() { return gPreferred.load(); }

AudioBackend& AudioSystem::backend() {
  if (!backend_) {
    if (gPreferred.load() == AudioBackendKind::Sdl) {
      auto sdl = std::make_unique<SdlAudioBackend>();
      if (sdl->Open()) {
        backend_ = std::move(sdl);
      } else {
        Log::Warning("audio: no SDL audio at all, playing silently");
      }
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  }
  return *backend_;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  // Ids belong to the backend that gave them; kept past the swap, an old id could match an
  // unrelated voice of the new backend.
  for (AudioSource* s : sources_) s->ForgetVoices();
  backend_ = std::move(backend);
}

std::shared_ptr<AudioClip> AudioSystem::GetClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto dir = Application::assetsPath() / "audio";
  std::string error;
  std::shared_ptr<AudioClip> clip;
  // Names are file names in the audio folder, never paths.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == ".." || name.empty()) {
    error = "'" + name + "' is not a clip name";
  } else {
    std::string file;
    // Any other extension counts as part of the name: "step.1" is tried as step.1.wav, then as
    // step.1.ogg.
    const std::string ext = std::filesystem::path(name).extension().string();
    if (ext == ".wav" || ext == ".ogg") {
      if (std::filesystem::exists(dir / name)) file = name;
    } else {
      for (const char* e : {".wav", ".ogg"})
        if (std::filesystem::exists(dir / (name + e))) {
          file = name + e;
          break;
        }
    }
    if (file.empty()) {
      error = ext.empty() ? "no file " + (dir / (name + ".wav")).string() + " or .ogg" : "no file " + (dir / name).string();
    } else if (auto known = clips_.find(file); known != clips_.end()) {
      clip = known->second;  // the same file asked for with and without its extension
    } else {
      clip = AudioClip::Load(dir / file, &error);
      // Stored under the file name as well as the name asked for, so "hit" and "hit.wav" share one
      // clip.
      if (clip) clips_[file] = clip;
    }
  }
  if (!clip) {
    // missing_ silences only repeated messages; the file is looked for again on the next call, so
    // one added later is found.
    if (missing_.insert(name).second) Log::Error("sound clip '{}' not loaded: {}", name, error);
    return nullptr;
  }
  clips_[name] = clip;
  return clip;
}

std::shared_ptr<AudioMixer> AudioSystem::GetMixer(const std::string& name) {
  if (auto it = mixers_.find(name); it != mixers_.end()) return it->second;
  std::string error;
  std::shared_ptr<AudioMixer> mixer;
  if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos && !name.empty())
    mixer = AudioMixer::Load(Application::assetsPath() / "audio" / (name + ".mixer.json"), &error);
  else
    error = "'" + name + "' is not a mixer name";
  if (!mixer) {
    // The prefix keeps a mixer's entry apart from that of a clip with the same name, so each gets
    // its own message.
    if (missing_.insert("mixer:" + name).second) Log::Error("audio mixer '{}' not loaded: {}", name, error);
    return nullptr;
  }
  mixers_[name] = mixer;
  return mixer;
}

void AudioSystem::Register(AudioSource* source) { sources_.insert(source); }
void AudioSystem::Unregister(AudioSource* source) { sources_.erase(source); }

void AudioSystem::Step() {
  if (!backend_) return;  // nothing has played yet
  // Time moves first, so that Refresh sees the voices that ended in this frame.
  backend_->Advance(world_.time().unscaledDelta);
  for (AudioSource* s : sources_) s->Refresh();
}

}  // namespace eng
