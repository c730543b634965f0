/*
 * Shows a gate's value, its armour bar and the armour plates that fly off as it is hit. Awake
 * records the plates' rest poses, and Initialize restores them and redraws everything from Data.
 * AdjustStatModifierValue then changes Data, drops the plates the remaining armour no longer
 * covers and refreshes colour, text and bar. A dropped plate goes through three chained tweens,
 * throw, bounce and sink, and stays detached until ResetArmorVisuals puts it back.
 */
#include "gameplay/items/StatModifierGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "framework/core/TransformExtensions.h"
#include "framework/shell/SoundManager.h"
#include "data/config/GameplayStatic.h"

namespace {
// The bar's usable fill range: 0.792 less the span of 0.26 gives 0.532, so the three values must
// be changed together.
constexpr float kFullFill = 0.792f;
constexpr float kEmptyFill = 0.532f;
constexpr float kFillSpan = 0.26f;
constexpr float kThrowSpreadDegrees = 20.f;

// The height of a throw or bounce arc at t of 0..1.
float ArcLift(float t, float height) { return (1.f - t) * 4.f * t * height; }
}  // namespace

void StatModifierGate::Awake() {
  StatModifierItem::Awake();
  // The poses must be read while the plates are still in place, since they are what every later
  // reset goes back to.
  CaptureArmorParts();
}

void StatModifierGate::OnValidate() {
  StatModifierItem::OnValidate();
  // Fills in only references left unset, finding the child by a part of its name; renaming those
  // children breaks the lookup.
  if (!gateRenderer)
    if (eng::Transform* quad = TransformExtensions::FindChildContains(transform(), "Quad_", false))
      gateRenderer = quad->gameObject()->GetComponent<eng::MeshRenderer>();
  if (!hpBar)
    if (eng::Transform* bar = TransformExtensions::FindChildContains(transform(), "Progress", false))
      hpBar = bar->gameObject();
}

void StatModifierGate::CaptureArmorParts() {
  armorParts.clear();
  eng::Transform* parent = armorParent.Get();
  if (parent == nullptr) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    eng::Transform* part = parent->GetChild(i);
    armorParts.push_back({part, part->localPosition(), part->localRotation(), part->localScale()});
  }
}

void StatModifierGate::Initialize() {
  // Hides every plate; RefreshArmorLogic shows them again only if the record has armour.
  ResetArmorVisuals();
  StatModifierItem::Initialize();
  RefreshArmorLogic();
  UpdateGateColor();
  UpdateText();
  UpdateSprite();
  UpdateBar();
}

void StatModifierGate::ResetArmorVisuals() {
  // Running throws are killed first, or they would go on moving plates that have just been put
  // back.
  for (eng::Tween& m : motions) m.Kill();
  motions.clear();
  eng::Transform* parent = armorParent.Get();
  // Plates rejoin their parent before the poses are restored, because the saved poses are local to
  // it.
  for (const auto& part : droppedParts)
    if (eng::Transform* t = part.Get(); t && parent) t->SetParent(parent, false);
  droppedParts.clear();
  for (const ArmorPartState& s : armorParts) {
    eng::Transform* t = s.Transform.Get();
    if (t == nullptr) continue;
    t->SetLocalPosition(s.LocalPosition);
    t->SetLocalRotation(s.LocalRotation);
    t->SetLocalScale(s.LocalScale);
    t->gameObject()->SetActive(false);
  }
}

void StatModifierGate::RefreshArmorLogic() {
  // Without armour there is no bar and no plate to drop; armorPerPart is left at 1 so that it
  // stays a valid divisor.
  if (Data.Armor < 1) {
    if (eng::GameObject* bar = hpBar.Get()) bar->SetActive(false);
    initialArmor = 0;
    partsShown = 0;
    armorPerPart = 1.f;
    return;
  }
  if (eng::GameObject* bar = hpBar.Get()) bar->SetActive(true);
  for (const ArmorPartState& s : armorParts)
    if (eng::Transform* t = s.Transform.Get()) t->gameObject()->SetActive(true);
  initialArmor = Data.Armor;
  partsShown = static_cast<std::int32_t>(armorParts.size());
  // Armour each plate stands for, as a fraction: 10 armour on 4 plates gives 2.5. A gate without
  // plates gets 0, which DropPlates refuses to divide by.
  armorPerPart = armorParts.empty() ? 0.f : static_cast<float>(Data.Armor) / static_cast<float>(armorParts.size());
}

void StatModifierGate::AdjustStatModifierValue(std::int32_t value) {
  const std::int32_t armorBefore = Data.Armor;
  Data.AdjustValue(value);
  // Plates fall only when the change took armour; a hit that altered just the value leaves them
  // alone.
  if (Data.Armor != armorBefore && !armorParts.empty()) DropPlates();
  UpdateGateColor();
  UpdateText();
  UpdateBar();
}

void StatModifierGate::DropPlates() {
  if (armorPerPart <= 0.f) return;
  const int parts = static_cast<int>(armorParts.size());
  // Rounding up keeps a plate until all its share is gone: at 2.5 per plate, 6 armour left keeps 3
  // plates and 5 keeps 2. The clamp holds the count within the list if armour goes below zero or
  // above its starting amount.
  const int target = std::clamp(static_cast<int>(std::ceil(static_cast<float>(Data.Armor) / armorPerPart)), 0, parts);
  // Takes plates from the end of the list, and one heavy hit may drop several. The count only goes
  // down here, so regained armour brings no plate back.
  while (partsShown > target) {
    eng::Transform* part = armorParts[partsShown - 1].Transform.Get();
    if (part && part->gameObject()->activeSelf()) ThrowOff(part);
    --partsShown;
  }
}

void StatModifierGate::ThrowOff(eng::Transform* part) {
  // Remembered so that ResetArmorVisuals can attach it again.
  droppedParts.emplace_back(part);
  part->SetParent(nullptr, true);
  const float spread = eng::Random::Range(-kThrowSpreadDegrees, kThrowSpreadDegrees);
  // Away from the gate's forward side, turned up to 20 degrees either way about the vertical.
  const eng::Vector3 direction = eng::QuatFromEuler({0.f, spread, 0.f}) * -transform()->forward();
  const eng::Vector3 start = part->position();
  const eng::Quaternion startRotation = part->rotation();
  const float ground = transform()->position().y + _groundYOffset;
  eng::Vector3 landing = start + direction * throwForce;
  landing.y = ground;
  const eng::Quaternion landingRotation = eng::QuatFromEuler({-90.f, eng::Random::Range(0.f, 360.f), 0.f});
  // The tweens hold a weak reference and look the plate up on every step, as it may be destroyed
  // in flight.
  const eng::Ref<eng::Transform> plate(part);
  const float height = throwHeight;
  motions.push_back(eng::Tween::FromTo<float>(part, 0.f, 1.f, throwDuration,
                                              [plate, start, landing, startRotation, landingRotation, height](float t) {
                                                eng::Transform* p = plate.Get();
                                                if (p == nullptr) return;
                                                eng::Vector3 at = glm::mix(start, landing, std::clamp(t, 0.f, 1.f));
                                                // The lift is zero at both ends and equals the full
                                                // height at t 0.5, so the plate still lands exactly
                                                // on the ground point.
                                                at.y += ArcLift(t, height);
                                                p->SetPosition(at);
                                                p->SetRotation(glm::slerp(startRotation, landingRotation, t));
                                              })
                        .SetEase(eng::Ease::Linear)
                        .OnComplete([self = eng::Ref<StatModifierGate>(this), plate, landing, landingRotation,
                                     direction, ground] {
                          eng::Transform* p = plate.Get();
                          if (p == nullptr) return;
                          p->SetRotation(landingRotation);
                          if (self) self->Bounce(p, landing, direction, ground);
                        }));
}

void StatModifierGate::Bounce(eng::Transform* part, eng::Vector3 landing, eng::Vector3 direction, float ground) {
  eng::Vector3 flat(direction.x, 0.f, direction.z);
  const float length = glm::length(flat);
  // A direction with no horizontal part would divide by zero; the plate then bounces on the spot.
  flat = length > 1e-5f ? flat / length : eng::Vector3(0.f);
  const eng::Vector3 end = landing + flat * 0.5f;
  const eng::Ref<eng::Transform> plate(part);
  const float height = bounceHeight;
  motions.push_back(eng::Tween::FromTo<float>(part, 0.f, 1.f, bounceDuration,
                                              [plate, landing, end, ground, height](float t) {
                                                eng::Transform* p = plate.Get();
                                                if (p == nullptr) return;
                                                eng::Vector3 at = glm::mix(landing, end, std::clamp(t, 0.f, 1.f));
                                                at.y = ground + ArcLift(t, height);
                                                p->SetPosition(at);
                                              })
                        .SetEase(eng::Ease::OutQuad)
                        .OnComplete([self = eng::Ref<StatModifierGate>(this), plate, ground] {
                          eng::Transform* p = plate.Get();
                          // The sink tween is stored in the gate's own list, so it is not started
                          // once the gate is gone.
                          if (p == nullptr || !self) return;
                          // Sinks into the road after a pause.
                          self->motions.push_back(eng::Tween::FromTo<float>(p, ground, ground - 2.f, 1.f,
                                                                      [plate](float y) {
                                                                        eng::Transform* q = plate.Get();
                                                                        if (q == nullptr) return;
                                                                        eng::Vector3 at = q->position();
                                                                        at.y = y;
                                                                        q->SetPosition(at);
                                                                      })
                                                .SetDelay(1.f)
                                                .SetEase(eng::Ease::InBack));
                        }));
}

void StatModifierGate::UpdateGateColor() {
  eng::MeshRenderer* r = gateRenderer.Get();
  if (r == nullptr) return;
  // Reads the renderer's current block first, so that its other properties survive the write. The
  // bar uses the same member, which is why each update fetches it anew.
  r->GetPropertyBlock(propertyBlock);
  propertyBlock.SetColor("_Color", Data.Value < 1 ? decreaseColor : increaseColor);
  r->SetPropertyBlock(propertyBlock);
}

void StatModifierGate::UpdateText() {
  eng::TextMesh3D* text = valueText.Get();
  if (text == nullptr) return;
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::WaveDefense:
      text->SetText(Data.Value >= 0 ? "+" + std::to_string(Data.Value) : std::to_string(Data.Value));
      if (textMaterials.size() >= 2) text->SetSharedMaterial(textMaterials[Data.Value < 0 ? 1 : 0]);
      break;
    case GameplayMode::Main:
      // The main mode shows the size without a sign, so -5 reads 5. Widening to 64 bits lets even
      // the lowest 32-bit value be negated without overflow.
      text->SetText(std::to_string(Data.Value < 0 ? -static_cast<std::int64_t>(Data.Value) : Data.Value));
      break;
    default:
      text->SetText("");
      break;
  }
}

void StatModifierGate::UpdateSprite() {
  if (GameplayStatic::CurrentGameplayStatic != GameplayMode::WaveDefense) return;
  eng::SpriteRenderer* icon = iconSprite.Get();
  if (icon == nullptr || sprites.empty()) return;
  // Negative values take the second sprite, or the first if it is the only one.
  icon->SetSprite(sprites[Data.Value < 0 && sprites.size() > 1 ? 1 : 0]);
}

void StatModifierGate::UpdateBar() {
  eng::SpriteRenderer* bar = progressSprite.Get();
  if (bar == nullptr) return;
  if (Data.Armor < 1) {
    if (eng::GameObject* go = hpBar.Get()) go->SetActive(false);
    return;
  }
  // The fill shrinks as armour is stripped: with 4 of 10 left, 0.6 is stripped and the fill is
  // 0.792 - 0.156 = 0.636.
  const float stripped = initialArmor > 0 ? 1.f - static_cast<float>(Data.Armor) / static_cast<float>(initialArmor) : 0.f;
  const float fill = std::clamp(stripped * -kFillSpan + kFullFill, kEmptyFill, kFullFill);
  bar->GetPropertyBlock(propertyBlock);
  propertyBlock.SetFloat("_FillAmount", fill);
  bar->SetPropertyBlock(propertyBlock);
}

void StatModifierGate::HandleWheelCollision() {
  StatModifierItem::HandleWheelCollision();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(hitByWheelSound);
}
