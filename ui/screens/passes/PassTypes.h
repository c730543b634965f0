#pragma once
// Registers the battle-pass, arena-pass and growth-fund screens' components.
class PassTypes {
 public:
  PassTypes() = delete;
  static void Register();
};
