#pragma once
// Registers every component type of the shipped game, in the order the start needs them (scene
// and template files name them): the engine's UI types, then each subsystem's. Call it once the
// World exists; the app and the programs that load the game's scenes share it.
class GameTypes {
 public:
  static void Register();
  // Only the configuration asset types of every folder (Register makes the same calls): for
  // programs that load the shipped configuration without the game's start-up.
  static void RegisterConfigAssets();
};
