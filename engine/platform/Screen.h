#pragma once
// The device the game runs on: screen size in pixels, density, safe area and display
// cutouts, from a profile file under assets/devices/ ("--device NAME", tests set one).
// Screen points everywhere (input, overlay canvases, Camera's screen maths) have their
// origin at the bottom-left corner, y up, in these pixels.
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace eng {

struct DeviceProfile {
  std::string name = "default";
  int width = 1080;
  int height = 1920;
  float dpi = 420.f;
  Rect safeArea{0.f, 0.f, 1080.f, 1920.f};
  std::vector<Rect> cutouts;

  // assets/devices/<name>.json, or a path to a .json file. False with the error on a
  // missing file or a bad value (the current profile is kept).
  static bool Load(const std::string& nameOrPath, DeviceProfile& out, std::string& error);
  // {"name", "width", "height", "dpi", "safeArea": [x, y, w, h], "cutouts": [[x, y, w, h]]}
  static bool FromJsonText(const std::string& text, const std::string& source, DeviceProfile& out,
                           std::string& error);
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static const std::vector<Rect>& cutouts();
  static const DeviceProfile& profile();
  // Replaces the profile of the current World; cameras take the new screen size and
  // canvases re-fit in the next UI update.
  static void SetProfile(const DeviceProfile& profile);
  static void SetResolution(int width, int height);
  // Bumped on every change, so fitters can tell the screen changed.
  static int revision();
};

}  // namespace eng
