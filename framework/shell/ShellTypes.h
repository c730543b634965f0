#pragma once
// Registers the shell's scene components, so scenes and templates can name them.
class ShellTypes {
 public:
  static void Register();
};
