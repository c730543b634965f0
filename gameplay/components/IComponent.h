#pragma once
// The capability every entity component shares: its owner initialises it before subscribing
// to its events and disposes it when the entity leaves play.
class IComponent {
 public:
  virtual ~IComponent() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};
