#pragma once
// The component references an entity hands to the combat core, one per capability flag. The
// entity sets a flag exactly when it stores the matching reference and passes both together.
// The pack only refers: the components belong to the entity, and a reference reads as null
// once its component is destroyed.
#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/IJumper.h"
#include "gameplay/components/IMover.h"
#include "gameplay/components/IOscillator.h"
#include "gameplay/components/InterfaceRef.h"

struct CapabilityPack {
  InterfaceRef<IAnimator> Animator;
  InterfaceRef<IMover> Mover;
  InterfaceRef<IAttacker> Attacker;
  InterfaceRef<IJumper> Jumper;
  InterfaceRef<IHitable> Hitable;
  InterfaceRef<IHealable> Healable;
  InterfaceRef<IOscillator> Oscillator;
  InterfaceRef<IEffector> Effector;

  // The flags of the references that are set (and still alive).
  CapabilityFlags Flags() const {
    CapabilityFlags f = CapabilityFlags::None;
    if (Mover) f |= CapabilityFlags::Move;
    if (Attacker) f |= CapabilityFlags::Attack;
    if (Hitable) f |= CapabilityFlags::Hit;
    if (Healable) f |= CapabilityFlags::Heal;
    if (Jumper) f |= CapabilityFlags::Jump;
    if (Animator) f |= CapabilityFlags::Animator;
    if (Oscillator) f |= CapabilityFlags::Oscillate;
    if (Effector) f |= CapabilityFlags::Effector;
    return f;
  }
};
