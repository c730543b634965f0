#pragma once
// Registers the run HUD's components (HUD, capacity bar, warning, tutorial) for templates.
class HudTypes {
 public:
  static void Register();
};
