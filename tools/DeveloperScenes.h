#pragma once
// Scenes for developers, started with --scene NAME: galleries of the looks and widgets.
class DeveloperScenes {
 public:
  static void Register();
};
