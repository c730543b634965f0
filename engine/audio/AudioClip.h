#pragma once
// A sound file (WAV or OGG Vorbis) known by name and length. The samples themselves are read
// by the backend that plays the clip; the null backend needs only the length.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace eng {

class AudioClip {
 public:
  // Reads a WAV or OGG file's header. Null with `error` set for a missing, unknown or damaged file.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string* error = nullptr);
  // A clip without a file (tests, generated sounds): the null backend plays it for its length.
  static std::shared_ptr<AudioClip> Silent(std::string name, double lengthSeconds, int frequency = 44100,
                                           int channels = 1);

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  double length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  long long samples() const { return samples_; }  // frames per channel

  // Backend-owned decoded form (SDL_mixer chunk), made on first play.
  std::shared_ptr<void> backendData;
  std::mutex backendMutex;

 private:
  std::string name_;
  std::filesystem::path path_;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  long long samples_ = 0;
};

}  // namespace eng
