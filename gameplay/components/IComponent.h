#pragma once
// The capability every entity component shares: its owner initialises it before subscribing
// to its events and disposes it when the entity leaves play.
//
// The capability interfaces extend it virtually, so one component that implements several of
// them (and the component base, which implements this one) holds a single IComponent. A
// component implements its capability interfaces with `public virtual` too, so that a subclass
// can add another capability built on the same one (a hero attacker on an attacker).
class IComponent {
 public:
  virtual ~IComponent() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};
