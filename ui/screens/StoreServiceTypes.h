#pragma once
// Registers the session services behind the shop and the passes (the purchase service, the
// growth funds), so the main scene can hold them.
class StoreServiceTypes {
 public:
  StoreServiceTypes() = delete;
  static void Register();
};
