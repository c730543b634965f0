#pragma once
// "effects_demo": the hit and death reactions, a shatter, a scrolling beam and a strike,
// replaying on a loop so each can be watched.
class EffectsDemo {
 public:
  static void Register();
  static void Build();
};
