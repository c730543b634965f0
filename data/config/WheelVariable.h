#pragma once
// The wheel's tuning: speeds, steering, slots, knockback and every card motion. One shared
// asset: the run variables and the challenge drivers write the live values, and ResetValues
// puts them back from the Default... fields.
#include <cstdint>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "framework/shell/AudioClipName.h"

struct WheelVariable {
  static constexpr const char* AssetType = "WheelVariable";
  float ForwardSpeed = 5.f;
  float XLimit = 4.f;
  float StrafeMultiplier = 1.f;
  float MoveSmoothness = 0.07f;
  float TurnDuration = 2.f;
  std::int32_t TotalSlots = 8;
  float Radius = 2.15f;
  float LayerHeight = 0.5f;
  float UnitHorizontalSpace = 0.8f;
  float ArrowAngleOffset = 0.f;
  float KnockbackDistance = 2.f;
  float KnockbackDuration = 2.f;
  float ArrowKickForce = 45.f;
  float ArrowMaxAngle = 70.f;
  float KickDuration = 0.05f;
  float ReturnDuration = 0.25f;
  float DropHeight = 8.f;
  float DropDuration = 0.2f;
  float FlyInDuration = 0.4f;
  float DelayPerCard = 0.05f;
  eng::Ease DropEase = eng::Ease::OutBounce;
  eng::Ease FlyInMovementEase = eng::Ease::OutCirc;
  eng::Ease FlyInBounceUpEase = eng::Ease::OutCubic;
  eng::Ease FlyInBounceDownEase = eng::Ease::InCubic;
  float SlowMotionSpeedMultiplier = 0.2f;
  float SpeedChangeRate = 2.f;
  std::int32_t BounceCount = 2;
  float StartHeight = 2.f;
  float TotalDuration = 0.2f;
  float HeightDecay = 0.6f;
  float TimeDecay = 0.9f;
  float TargetGroundY = -0.8f;
  float RemoveThrowDistance = 3.f;
  float RemoveJumpHeight = 4.f;
  float RemoveDuration = 0.5f;
  float BounceHeight = 0.5f;
  float BounceDuration = 0.3f;
  float BounceSlideDist = 0.5f;
  AudioClipName TriggerSfx = AudioClipName::SFX_TriggerWheel;
  AudioClipName DropCardSfx = AudioClipName::SFX_DropCard;
  bool PlayTriggerVibration = true;
  std::int32_t VibrationStrength = 30;
  bool CustomHero = false;
  std::int32_t HeroId = 1;
  std::int32_t HeroLevel = 1;
  std::vector<eng::Vector3> PetSlotOffset;
  bool CustomPet = false;
  std::int32_t CustomPetId = 1;
  float DefaultForwardSpeed = 5.f;
  float DefaultXLimit = 5.f;
  float DefaultStrafeMultiplier = 0.1f;
  float DefaultMoveSmoothness = 0.07f;
  std::int32_t DefaultTotalSlots = 8;
  float DefaultRadius = 1.55f;
  float DefaultLayerHeight = 0.5f;
  float DefaultUnitHorizontalSpace = 0.8f;
  float DefaultArrowAngleOffset = 0.f;
  float DefaultKnockbackDistance = 2.f;
  float DefaultKnockbackDuration = 2.f;

  static void Fields(eng::FieldTable<WheelVariable>& t);

  // Live values back to the defaults; the turn duration from the item configuration's wheel
  // configuration of the current kind of run when the game is running and one is listed.
  void ResetValues();

  // The slot count is divided by and taken modulo: below 1 it is refused at load.
  void OnLoaded(const ConfigCheck& c) const;

  // At least one slot, whatever was written at run time.
  int SafeTotalSlots() const { return TotalSlots < 1 ? 1 : TotalSlots; }
};

DOVALETH_CONFIG_READER_EXTERN(WheelVariable);
