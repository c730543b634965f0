#pragma once
// Registers the component types of the hearts, the tickets and their screens.
class EnergyTypes {
 public:
  EnergyTypes() = delete;
  static void Register();
};
