#pragma once
// The damage number over a damaged object: on each hit its health takes, a number (with
// "(xN)" for a multiplied hit) pops up above it, flies up, drifts sideways and falls while
// fading. The flights run on controllers shared by every instance and reused once idle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/effects/DamagePopup3D.h"
#include "gameplay/effects/HitTextController.h"

class HitTextFlyEffect : public eng::Component {
 public:
  eng::Ref<HealthComponent> healthComponent;
  eng::Ref<DamagePopup3D> popupPrefab;
  float flyUpDistance = 1.5f;
  float flyUpDuration = 0.25f;
  float fallDownDistance = 2.5f;
  float fallDuration = 0.5f;
  float horizontalRange = 2.f;
  eng::Vector3 spawnOffset{0.f, 2.f, 0.f};

  static void Fields(eng::FieldTable<HitTextFlyEffect>& t) {
    ENG_FIELD_LIST(t, healthComponent, popupPrefab, flyUpDistance, flyUpDuration, fallDownDistance, fallDuration,
                   horizontalRange, spawnOffset);
  }
  bool WantsUpdate() const override { return false; }
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;

  void OnTakeDamaged(IAttacker* attacker);

  // "25", or "25(x3)" for a hit multiplied by 3.
  static std::string HitText(std::int32_t damage, std::int32_t fatal);

  // The shared controllers: idle ones, and every one ever made (diagnostics and tests).
  static std::size_t IdleControllers() { return Idle().size(); }
  static std::size_t ControllersMade() { return made_; }

 private:
  static std::vector<std::shared_ptr<HitTextController>>& Idle();
  static inline std::size_t made_ = 0;
  eng::Ref<HealthComponent> subscribed_;
};
