/*
 * Runs the blade's loop and draws its rope. Drop and Rise call each other through tween
 * completions and delayed calls until StopTrap clears `running_` and kills both tweens. UpdateRope
 * turns each length into segments and a blade height, reusing hidden segments. A wheel hit ends
 * the loop, and Initialize starts it again after a respawn.
 */
#include "gameplay/items/Guillotine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Template.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"

void Guillotine::Start() {
  if (running_) return;  // already started by its spawn
  UpdateRope(initialLength);
  StartLoop();
}

void Guillotine::Initialize() {
  StatModifierItem<GuillotineData>::Initialize();
  Data.Value = 1;
  Data.Armor = 0;
  // A guillotine back from the pool starts its loop again from the top.
  if (!running_ && gameObject() != nullptr && gameObject()->activeInHierarchy()) {
    UpdateRope(initialLength);
    StartLoop();
  }
}

void Guillotine::StartLoop() {
  // Any earlier motion and wait are killed first, so two loops never run side by side.
  StopTrap();
  running_ = true;
  Drop();
}

void Guillotine::StopTrap() {
  running_ = false;
  canCut = false;
  ropeMotion.Kill();
  wait_.Kill();
}

void Guillotine::Drop() {
  if (!running_) return;
  // The blade cuts from the start of the drop to the end of the bottom pause: with the defaults,
  // 1.3 seconds of each 4.3 second cycle.
  canCut = true;
  ropeMotion = eng::Tween::FromTo<float>(this, initialLength, fallLength, fallDuration, [this](float v) { UpdateRope(v); })
                   .SetEase(fallEase)
                   .OnComplete([this] {
                     wait_ = eng::Tween::DelayedCall(this, pauseAtBottom, [this] {
                       canCut = false;
                       Rise();
                     });
                   });
}

void Guillotine::Rise() {
  if (!running_) return;
  ropeMotion = eng::Tween::FromTo<float>(this, fallLength, initialLength, riseDuration, [this](float v) { UpdateRope(v); })
                   .SetEase(riseEase)
                   .OnComplete([this] { wait_ = eng::Tween::DelayedCall(this, pauseAtTop, [this] { Drop(); }); });
}

void Guillotine::HandleWheelCollision() {
  if (canCut) {
    canCut = false;
    if (GameplayStatic::CurrentGameplayStatic == GameplayMode::Main)
      if (GameplayManager* run = GameplayManager::Instance()) run->ChangeStatModifierData(Data);
  }
  // Stopping comes before the despawn and whether or not the blade cut; the cleared `running_` is
  // what lets Initialize restart a reused trap.
  StopTrap();
  DespawnInterval();
}

eng::GameObject* Guillotine::TakeSegment() {
  while (!segmentPool.empty()) {
    eng::Ref<eng::GameObject> s = segmentPool.back();
    segmentPool.pop_back();
    // Spares destroyed in the meantime are dropped from the pool and the search goes on.
    if (s) return s.Get();
  }
  if (!segmentPrefab) return nullptr;
  return eng::Instantiate(segmentPrefab.Get(), spawnPoint.Get()).Get();
}

void Guillotine::UpdateRope(float length) {
  if (!spawnPoint || segmentLength <= 0.f) return;
  if (length < 0.f) length = 0.f;
  // For length 1.2 and segments of 0.5, ceil(2.4) gives 3 segments; the rest is 0.2, so the last
  // is scaled to 0.4.
  const auto wanted = static_cast<std::size_t>(std::ceil(length / segmentLength));
  while (segments.size() < wanted) {
    eng::GameObject* s = TakeSegment();
    if (s == nullptr) break;  // no template: the rope shows what it has
    s->transform()->SetParent(spawnPoint.Get(), false);
    s->SetActive(true);
    segments.emplace_back(s);
  }
  while (segments.size() > wanted) {
    eng::Ref<eng::GameObject> s = segments.back();
    segments.pop_back();
    if (!s) continue;
    s->SetActive(false);
    segmentPool.push_back(s);
  }
  float rest = std::fmod(length, segmentLength);
  // At an exact multiple, such as 1.0 with 0.5 segments, fmod gives 0 and would flatten the last
  // segment; it counts as a full one instead.
  if (rest == 0.f && length > 0.f) rest = segmentLength;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    eng::GameObject* segment = segments[i].Get();
    if (!segment) continue;
    eng::Transform* t = segment->transform();
    t->SetLocalPosition({0.f, -static_cast<float>(i) * segmentLength, 0.f});
    const bool last = i + 1 == segments.size();
    t->SetLocalScale({1.f, last ? rest / segmentLength : 1.f, 1.f});
  }
  if (bladeTransform) {
    eng::Vector3 p = bladeTransform->localPosition();
    p.y = bladeYOffset - length;
    bladeTransform->SetLocalPosition(p);
  }
}

void Guillotine::OnDestroy() {
  // The tweens capture a raw `this`, so they end before the segments and the trap go.
  StopTrap();
  for (auto* list : {&segments, &segmentPool}) {
    for (const auto& s : *list)
      if (s) eng::Object::Destroy(s.Get());
    list->clear();
  }
  StatModifierItem<GuillotineData>::OnDestroy();
}
