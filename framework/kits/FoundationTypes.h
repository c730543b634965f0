#pragma once
// Registers the foundation's designer-wired components and their data-callable methods with
// the engine's reflection, so scenes and templates can create and bind them. Call once at
// start-up (the app, and tests that load such data); calling again is harmless.
class FoundationTypes {
 public:
  static void Register();
};
