/*
 * Keeps a volume in decibels for each named group and turns it into a linear gain on request. Load
 * builds a mixer from JSON and gives up on the first bad group, so a caller gets a complete mixer
 * or null. SetFloat stores the value as given; the upper and lower limits apply only when
 * GroupGain converts it.
 */
#include "engine/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace eng {

AudioMixer::AudioMixer(std::string name, std::vector<std::string> groups) : name_(std::move(name)) {
  for (auto& g : groups) groups_.push_back(Group{std::move(g), 0.f});
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioMixer> {
    if (error) *error = path.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  if (!j.is_object() || !j.contains("groups") || !j["groups"].is_array()) return fail("no \"groups\" list");
  auto mixer = std::make_shared<AudioMixer>(j.value("name", path.stem().string()), std::vector<std::string>{});
  for (const auto& g : j["groups"]) {
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) return fail("a group needs a \"name\"");
    Group group{g["name"].get<std::string>(), 0.f};
    if (g.contains("volume")) {
      if (!g["volume"].is_number()) return fail("group volume is not a number");
      group.volumeDb = g["volume"].get<float>();
    }
    // Lookups stop at the first match, so a second group of the same name could never be reached.
    if (mixer->HasGroup(group.name)) return fail("group '" + group.name + "' is listed twice");
    mixer->groups_.push_back(std::move(group));
  }
  return mixer;
}

// The pointer goes into groups_ and holds only until that vector changes.
AudioMixer::Group* AudioMixer::Find(std::string_view name) {
  for (auto& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

bool AudioMixer::HasGroup(std::string_view group) const {
  for (auto& g : groups_)
    if (g.name == group) return true;
  return false;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  Group* g = Find(parameter);
  // NaN is refused here because it would slip through both limits in DecibelsToGain and come out
  // as a NaN gain.
  if (!g || std::isnan(decibels)) return false;
  g->volumeDb = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (auto& g : groups_)
    if (g.name == parameter) {
      decibels = g.volumeDb;
      return true;
    }
  return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= -80.f) return 0.f;
  // Twenty decibels are a factor of ten: -20 gives 0.1, 0 gives 1, and 20 or more gives 10.
  return std::pow(10.f, std::min(decibels, 20.f) / 20.f);
}

float AudioMixer::GroupGain(std::string_view group) const {
  for (auto& g : groups_)
    if (g.name == group) return DecibelsToGain(g.volumeDb);
  return 1.f;
}

}  // namespace eng
