#pragma once
// Registers the service managers that scene files place (trackers, the service bootstrap).
class ServiceTypes {
 public:
  static void Register();
};
