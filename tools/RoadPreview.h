#pragma once
// The "road_preview" developer scene: one level's road and content with the gameplay camera
// flying its track preview and settling on the waiting view. `--level T,E,C` picks the level
// (timeline, era, content; 1,1,0 by default).
#include <string>

class RoadPreview {
 public:
  static void Register();
  // "T,E,C"; false (and the level kept) when the text is not three whole numbers.
  static bool SetLevel(const std::string& text);
  static void Build();

  static inline int TimelineId = 1;
  static inline int EraId = 1;
  static inline int ContentId = 0;
};
