#pragma once
// A mixer with named groups. Each group's volume is an exposed parameter of the same name, in
// decibels: 0 dB is unity, gains above 0 dB amplify (up to +20 dB), -80 dB and below is silence.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer {
 public:
  struct Group {
    std::string name;
    float volumeDb = 0.f;
  };

  AudioMixer(std::string name, std::vector<std::string> groups);
  // {"name": "...", "groups": [{"name": "BGMusic", "volume": 0}, ...]}. Null with `error` on bad input.
  static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& path, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  const std::vector<Group>& groups() const { return groups_; }
  bool HasGroup(std::string_view group) const;

  // Sets an exposed parameter; false (and nothing changes) when the mixer has none of that name
  // or the value is not a number.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // Linear gain of a group; 1 for an unknown group (sources without a group play as they are).
  float GroupGain(std::string_view group) const;
  static float DecibelsToGain(float decibels);

 private:
  Group* Find(std::string_view name);
  std::string name_;
  std::vector<Group> groups_;
};

}  // namespace eng
