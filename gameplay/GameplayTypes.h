#pragma once
// Registers the road items and entity components with the engine's reflection, so templates
// can create them, and installs the content tables' template category lookup. Call once at
// start-up (the app, and tests that load templates); calling again is harmless.
class GameplayTypes {
 public:
  static void Register();
  // The configuration asset types defined here (part of Register; needs no World).
  static void RegisterConfigAssets();

 private:
  // By topic, one unit each (GameplayTypes<Topic>.cpp).
  static void RegisterCombat();
  static void RegisterEffects();
  static void RegisterItems();
  static void RegisterHazards();
  static void RegisterUnits();
};
