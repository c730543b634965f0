#pragma once
// The World's audio: the backend, the clip library of assets/audio/, the default mixer of
// assets/audio/<name>.mixer.json, and the frame step that moves playback on. Headless runs and
// tests use the null backend; the windowed game asks for SDL (which falls back to SDL's dummy
// driver, and to the null backend when even that does not open).
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace eng {

class AudioSource;

enum class AudioBackendKind { Null, Sdl };

class AudioSystem : public WorldService {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  static AudioSystem& Current();

  // Which backend Worlds made from now on start with (process-wide; null by default).
  static void SetPreferredBackend(AudioBackendKind kind);
  static AudioBackendKind PreferredBackend();

  AudioBackend& backend();
  // Replaces the backend (tests); playing voices are dropped.
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  // A clip of assets/audio/ by file name, with its extension or without (then .wav, then
  // .ogg); each file is loaded once. Null (logged once) when there is no such file or it is
  // damaged.
  std::shared_ptr<AudioClip> GetClip(const std::string& name);
  // A mixer by name from assets/audio/<name>.mixer.json, loaded once; null (logged) when absent.
  std::shared_ptr<AudioMixer> GetMixer(const std::string& name);

  // Sources register themselves so their voices follow mixer changes and finish.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  void Step();
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  World::HookId hook_ = 0;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::map<std::string, std::shared_ptr<AudioMixer>> mixers_;
  std::set<std::string> missing_;
  std::set<AudioSource*> sources_;
};

}  // namespace eng
