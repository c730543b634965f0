#pragma once
// The job system's place in a World's frame: the jobs fence completes every job scheduled in
// the frame (and lifts transform guards), the end of the frame resets the scratch arena, and the
// World's end completes what is left and reports native memory never freed.
#include "engine/core/World.h"

namespace eng {

class JobFrameHooks : public WorldService {
 public:
  explicit JobFrameHooks(World& world);
  ~JobFrameHooks() override;

  // Installs the hooks on the current World once (main thread; no World: nothing to do).
  static void EnsureForCurrentWorld();

 private:
  World& world_;
  World::HookId fence_ = 0;
  World::HookId endOfFrame_ = 0;
};

}  // namespace eng
