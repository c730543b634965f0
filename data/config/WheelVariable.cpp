/*
 * Lists the wheel's tuning fields, restores live values from their defaults and checks the slot
 * counts at load. ResetValues works on the shared asset itself, so every holder of it sees the
 * restored values.
 */
#include "data/config/WheelVariable.h"

#include "data/config/ConfigHolder.h"
#include "data/config/ItemConfigSO.h"
#include "engine/core/World.h"
#include "data/config/GameplayStatic.h"
#include "engine/reflect/FieldCodecs.h"

void WheelVariable::Fields(eng::FieldTable<WheelVariable>& t) {
  ENG_FIELD_LIST(t, ForwardSpeed, XLimit, StrafeMultiplier, MoveSmoothness, TurnDuration, TotalSlots, Radius,
                 LayerHeight, UnitHorizontalSpace, ArrowAngleOffset, KnockbackDistance, KnockbackDuration,
                 ArrowKickForce, ArrowMaxAngle, KickDuration, ReturnDuration, DropHeight, DropDuration, FlyInDuration,
                 DelayPerCard, DropEase, FlyInMovementEase, FlyInBounceUpEase, FlyInBounceDownEase,
                 SlowMotionSpeedMultiplier, SpeedChangeRate, BounceCount, StartHeight, TotalDuration, HeightDecay,
                 TimeDecay, TargetGroundY, RemoveThrowDistance, RemoveJumpHeight, RemoveDuration, BounceHeight,
                 BounceDuration, BounceSlideDist, TriggerSfx, DropCardSfx, PlayTriggerVibration, VibrationStrength,
                 CustomHero, HeroId, HeroLevel, PetSlotOffset, CustomPet, CustomPetId, DefaultForwardSpeed,
                 DefaultXLimit, DefaultStrafeMultiplier, DefaultMoveSmoothness, DefaultTotalSlots, DefaultRadius,
                 DefaultLayerHeight, DefaultUnitHorizontalSpace, DefaultArrowAngleOffset, DefaultKnockbackDistance,
                 DefaultKnockbackDuration);
}

// Only the values with a Default... partner and the turn duration are restored; others, such as
// DropHeight or HeroId, keep what was last written to them.
void WheelVariable::ResetValues() {
  // The defaults are separate fields, not a copy of the loaded live values: with the struct's
  // initial numbers, a reset moves XLimit from 4 to 5 and Radius from 2.15 to 1.55.
  ForwardSpeed = DefaultForwardSpeed;
  XLimit = DefaultXLimit;
  StrafeMultiplier = DefaultStrafeMultiplier;
  MoveSmoothness = DefaultMoveSmoothness;
  // This stands whenever a step below finds nothing: no world, no holder, no item configuration or
  // no wheel configuration for the current kind of run.
  TurnDuration = 1.2f;
  if (eng::World::CurrentOrNull() != nullptr) {
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->ItemConfigSO) {
      // DefaultFireRate is taken unchanged as the duration, so a larger number there means a
      // longer turn.
      if (const WheelConfig* w = holder->ItemConfigSO->GetWheelConfig(GameplayStatic::CurrentGameplayStatic))
        TurnDuration = w->DefaultFireRate;
    }
  }
  TotalSlots = DefaultTotalSlots;
  Radius = DefaultRadius;
  LayerHeight = DefaultLayerHeight;
  UnitHorizontalSpace = DefaultUnitHorizontalSpace;
  ArrowAngleOffset = DefaultArrowAngleOffset;
  KnockbackDistance = DefaultKnockbackDistance;
  KnockbackDuration = DefaultKnockbackDuration;
}

// Both counts are checked because ResetValues copies the default over the live one: a default of 0
// would otherwise become the live count at the next reset.
void WheelVariable::OnLoaded(const ConfigCheck& c) const {
  if (TotalSlots < 1) c.Fail("TotalSlots", "must be at least 1");
  if (DefaultTotalSlots < 1) c.Fail("DefaultTotalSlots", "must be at least 1");
}

DOVALETH_CONFIG_READER(WheelVariable);
