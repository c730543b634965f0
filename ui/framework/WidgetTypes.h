#pragma once
// Registers the widget components (buttons, panels, blocker, sliders, indicators, badges) and
// the methods scene events may call on them.
class WidgetTypes {
 public:
  static void Register();
};
