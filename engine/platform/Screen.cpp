/*
 * Keeps the screen description of the current World and reads new ones from JSON. Load turns a
 * name or path into a file and passes its text to FromJsonText, which checks it field by field;
 * neither touches the active profile, which changes only through SetProfile. The getters read the
 * World's ScreenState, or a shared default when there is no World, in which case SetProfile does
 * nothing.
 */
#include "engine/platform/Screen.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Held as a service of the World, so each World has its own profile and a revision count starting
// at 0.
struct ScreenState : WorldService {
  explicit ScreenState(World&) {}
  DeviceProfile profile;
  int revision = 0;
};

ScreenState* State() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<ScreenState>() : nullptr;
}

const DeviceProfile& DefaultProfile() {
  // Static because Screen::profile returns a reference, which must outlive the call.
  static const DeviceProfile p;
  return p;
}

bool ReadRect(const nlohmann::json& j, Rect& out) {
  if (!j.is_array() || j.size() != 4) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  // out is written before the sizes are checked, so it can hold a negative size when this returns
  // false. The callers pass locals that they drop on failure.
  out = Rect(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
  return out.width >= 0.f && out.height >= 0.f;
}

}  // namespace

bool DeviceProfile::FromJsonText(const std::string& text, const std::string& source, DeviceProfile& out,
                                 std::string& error) {
  // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = source + ": not a JSON object";
    return false;
  }
  DeviceProfile p;
  // Returns false so that a check can report and leave in one statement, with a message such as
  // "phone.json: dpi: expected a positive number".
  auto fail = [&](const std::string& field, const std::string& what) {
    error = source + ": " + field + ": " + what;
    return false;
  };
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) return fail("name", "expected a string");
    p.name = it->get<std::string>();
  }
  for (const char* key : {"width", "height"}) {
    auto it = j.find(key);
    if (it == j.end()) return fail(key, "required field is missing");
    // The range is checked as long long, before the narrowing to int, so 5000000000 is refused and
    // not wrapped.
    if (!it->is_number_integer() || it->get<long long>() <= 0 || it->get<long long>() > 100000)
      return fail(key, "expected a positive whole number of pixels");
    (std::string(key) == "width" ? p.width : p.height) = it->get<int>();
  }
  if (auto it = j.find("dpi"); it != j.end()) {
    if (!it->is_number() || it->get<float>() <= 0.f) return fail("dpi", "expected a positive number");
    p.dpi = it->get<float>();
  }
  // Needs the width and height read above. Without a "safeArea" field the whole screen counts as
  // safe.
  p.safeArea = Rect(0.f, 0.f, static_cast<float>(p.width), static_cast<float>(p.height));
  if (auto it = j.find("safeArea"); it != j.end()) {
    if (!ReadRect(*it, p.safeArea)) return fail("safeArea", "expected [x, y, width, height]");
  }
  if (auto it = j.find("cutouts"); it != j.end()) {
    if (!it->is_array()) return fail("cutouts", "expected a list of [x, y, width, height]");
    for (std::size_t i = 0; i < it->size(); ++i) {
      Rect r;
      if (!ReadRect((*it)[i], r)) return fail("cutouts[" + std::to_string(i) + "]", "expected [x, y, width, height]");
      p.cutouts.push_back(r);
    }
  }
  // Assigned only after every check has passed, so a failure leaves the caller's profile
  // untouched.
  out = std::move(p);
  return true;
}

bool DeviceProfile::Load(const std::string& nameOrPath, DeviceProfile& out, std::string& error) {
  std::filesystem::path path = nameOrPath;
  // "tablet" becomes devices/tablet.json under the assets folder, while "my/tablet.json" is used
  // as a path just as given.
  if (path.extension() != ".json") {
    // A bare name only: a profile name never reaches outside the devices folder.
    if (nameOrPath.empty() || nameOrPath.find_first_of("/\\") != std::string::npos || nameOrPath.find("..") != std::string::npos) {
      error = "'" + nameOrPath + "' is not a device profile name";
      return false;
    }
    path = Application::assetsPath() / "devices" / (nameOrPath + ".json");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no device profile at " + path.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJsonText(ss.str(), path.string(), out, error);
}

// The reference points into the World's state: a later SetProfile changes what it shows, and it
// must not be kept beyond the World.
const DeviceProfile& Screen::profile() {
  ScreenState* s = State();
  return s ? s->profile : DefaultProfile();
}
int Screen::width() { return profile().width; }
int Screen::height() { return profile().height; }
float Screen::dpi() { return profile().dpi; }
Rect Screen::safeArea() { return profile().safeArea; }
const std::vector<Rect>& Screen::cutouts() { return profile().cutouts; }
int Screen::revision() {
  ScreenState* s = State();
  return s ? s->revision : 0;
}

void Screen::SetProfile(const DeviceProfile& p) {
  ScreenState* s = State();
  if (!s) return;
  // Stored and counted before the cameras are told, so code reached from SetScreenSize reads the
  // new values. The revision rises even when p equals the old profile.
  s->profile = p;
  ++s->revision;
  for (Camera* c : Camera::allCameras()) c->SetScreenSize(p.width, p.height);
}

void Screen::SetResolution(int width, int height) {
  // Works on a copy that keeps the name and dpi. The old safe area and cutouts are in the previous
  // screen's pixels, so they are reset to the full screen and to none.
  DeviceProfile p = profile();
  p.width = width;
  p.height = height;
  p.safeArea = Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
  p.cutouts.clear();
  SetProfile(p);
}

}  // namespace eng
