/*
 * Turns each hit reported by one health component into a flying number. Controllers sit in a
 * static list shared by all instances: a hit takes an idle one or makes a new one, and the
 * flight's end callback puts it back, so overlapping hits each have their own controller.
 */
#include "gameplay/effects/HitTextFlyEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/TextFormat.h"

std::vector<std::shared_ptr<HitTextController>>& HitTextFlyEffect::Idle() {
  static std::vector<std::shared_ptr<HitTextController>> idle;
  return idle;
}

void HitTextFlyEffect::OnValidate() {
  if (!healthComponent) healthComponent = GetComponent<HealthComponent>();
}

void HitTextFlyEffect::Awake() {
  HealthComponent* health = healthComponent.Get();
  if (health == nullptr) return;
  // Remembered apart from healthComponent, so OnDestroy clears the callback on the health it was
  // set on even if that field has changed since.
  subscribed_ = health;
  // Through a handle: a health that outlives this effect never calls into it.
  eng::Ref<HitTextFlyEffect> self(this);
  health->OnTakeDamaged = [self](IAttacker* a) {
    if (HitTextFlyEffect* fx = self.Get()) fx->OnTakeDamaged(a);
  };
}

void HitTextFlyEffect::OnDestroy() {
  if (HealthComponent* health = subscribed_.Get()) health->OnTakeDamaged = nullptr;
  subscribed_.Reset();
}

std::string HitTextFlyEffect::HitText(std::int32_t damage, std::int32_t fatal) {
  std::string text = std::to_string(damage);
  if (fatal > 1) text += eng::TextFormat::Composite("(x{0})", {eng::FormatArg(static_cast<std::int64_t>(fatal))});
  return text;
}

void HitTextFlyEffect::OnTakeDamaged(IAttacker* attacker) {
  if (attacker == nullptr) return;
  std::shared_ptr<HitTextController> controller;
  auto& idle = Idle();
  if (!idle.empty()) {
    controller = std::move(idle.back());
    idle.pop_back();
  } else {
    controller = std::make_shared<HitTextController>();
    ++made_;
  }
  HitTextFlight flight;
  flight.horizontalOffset = eng::Random::Range(-horizontalRange, horizontalRange);
  // The offset shifts the start, and Run then drifts by the same amount: an offset of 1 starts 1
  // aside and ends 2 aside.
  flight.start = transform()->position() + spawnOffset + eng::Vector3(flight.horizontalOffset, 0.f, 0.f);
  flight.style = attacker->EnableStyle() ? attacker->HitTextStyle() : nullptr;
  flight.text = HitText(attacker->Damage(), attacker->Fatal());
  flight.flyUpDistance = flyUpDistance;
  flight.flyUpDuration = flyUpDuration;
  flight.fallDownDistance = fallDownDistance;
  flight.fallDuration = fallDuration;
  // During the flight no list holds the controller; the shared pointer in this callback keeps it
  // alive until it is idle again.
  controller->Run(popupPrefab.Get(), flight, [controller] { Idle().push_back(controller); });
}
