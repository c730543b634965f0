#pragma once
// Registers the component types of the end-of-level screens.
class EndOfLevelTypes {
 public:
  EndOfLevelTypes() = delete;
  static void Register();
};
