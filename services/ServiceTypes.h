#pragma once
// Registers the service managers that scene files place (trackers, the service bootstrap).
class ServiceTypes {
 public:
  static void Register();
  // The configuration asset types defined here (part of Register; needs no World).
  static void RegisterConfigAssets();
};
