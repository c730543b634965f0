#pragma once
// Registers the pet screens' components with the template loader.
class PetTypes {
 public:
  static void Register();
};
