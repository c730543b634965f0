#pragma once
// Registers the UI's component types by name, so scene and template files can use them.
namespace eng {
class UiTypes {
 public:
  static void Register();
};
}  // namespace eng
