#pragma once
// Registers the component types of the main menu, the timeline and the era preview.
class MenuTypes {
 public:
  MenuTypes() = delete;
  static void Register();
};
