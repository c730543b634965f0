/*
 * Keeps the roof soldiers, level text, progress bar, armour and arrows in step with the factory's
 * record. Initialize begins a life with a fresh token; hits come in through
 * AdjustStatModifierValue and capacity changes through HandleUpgradeCapacity, and both can start
 * routines that spread over several frames. Those routines share beltUnits and motions and wait on
 * the token that was current when they started, so spawnCancel_ is cancelled before the soldiers
 * are taken away. HandleWheelCollision ends the life: it empties beltUnits first and then despawns
 * the factory.
 */
#include "gameplay/items/CapacityIncreaseFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config/CharacterListDataSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/async/Waits.h"
#include "engine/async/StartTask.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/items/ItemSoldiers.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {
int FillAmountId() {
  static const int id = eng::ShaderProperty::PropertyToID("_FillAmount");
  return id;
}
int BrightnessId() {
  static const int id = eng::ShaderProperty::PropertyToID("_Brightness");
  return id;
}
const eng::Quaternion kFaceRoad = eng::QuatFromEuler({0.f, 180.f, 0.f});

// One value of a renderer's property block, its other values kept.
void SetFloat(eng::Renderer* r, int id, float value) {
  if (r == nullptr) return;
  eng::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  block.SetFloat(id, value);
  r->SetPropertyBlock(block);
}

void PlaySound(AudioClipName clip) {
  if (clip == AudioClipName::None) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
}
}  // namespace

void CapacityIncreaseFactory::Fields(eng::FieldTable<CapacityIncreaseFactory>& t) {
  t.Base<StatModifierItem<CapacityIncreaseFactoryData>>();
  ENG_FIELD_LIST(t, valueText, progressSprite, formations, beltScale, armorParent, armorText, arrows, waveSpeed,
                 waveFrequency, dampSpeed, baseBrightness, activeBrightness, sustainDuration, hitByWheelSound,
                 levelUpSfx, moveDuration, spawnOffsetY, moveEase);
}

void CapacityIncreaseFactory::OnValidate() {
  StatModifierItem::OnValidate();
  Data.Type = StatType::Character;
  if (Data.Level < 1) Data.Level = 1;
  for (FormationConfig& f : formations) f.TargetCount = static_cast<std::int32_t>(f.Slots.size());
}

void CapacityIncreaseFactory::Awake() {
  StatModifierItem::Awake();
  if (arrows.empty()) {
    // Every renderer below the factory, lowest first.
    std::vector<eng::Renderer*> found;
    // Text meshes are left out, so labels found among the children do not pulse with the arrows.
    for (eng::Renderer* r : gameObject()->GetComponentsInChildren<eng::Renderer>(true))
      if (dynamic_cast<eng::TextMesh3D*>(r) == nullptr) found.push_back(r);
    // The position in this list is the arrow index that shifts the phase in ArrowBrightness, so
    // sorting by height makes the light climb. The stable sort keeps renderers of equal height in
    // the order they were found.
    std::stable_sort(found.begin(), found.end(), [](eng::Renderer* a, eng::Renderer* b) {
      return a->transform()->position().y < b->transform()->position().y;
    });
    for (eng::Renderer* r : found) arrows.emplace_back(r);
  }
  SetArrows(baseBrightness);
  GameEventBus::OnLanguageChangedEvent.Add(this, &CapacityIncreaseFactory::HandleLanguageChanged);
  listeningLanguage_ = true;
}

void CapacityIncreaseFactory::OnEnable() {
  StatModifierItem::OnEnable();
  // The flag pairs one Add with one Remove, so a repeated enable does not register the handler
  // twice. The language listener, by contrast, stays from Awake to OnDestroy.
  if (!listeningCapacity_) {
    GameEventBus::UpgradeCapacity.Add(this, &CapacityIncreaseFactory::HandleUpgradeCapacity);
    listeningCapacity_ = true;
  }
}

void CapacityIncreaseFactory::OnDisable() {
  if (listeningCapacity_) {
    GameEventBus::UpgradeCapacity.Remove(this, &CapacityIncreaseFactory::HandleUpgradeCapacity);
    listeningCapacity_ = false;
  }
  // Cancel comes first: a routine resuming after ReturnSoldiers would make new soldiers for a
  // disabled factory.
  spawnCancel_.Cancel();
  CancelMotions();
  ReturnSoldiers();
  StatModifierItem::OnDisable();
}

void CapacityIncreaseFactory::OnDestroy() {
  if (listeningLanguage_) {
    GameEventBus::OnLanguageChangedEvent.Remove(this, &CapacityIncreaseFactory::HandleLanguageChanged);
    listeningLanguage_ = false;
  }
  spawnCancel_.Cancel();
  StatModifierItem::OnDestroy();
}

void CapacityIncreaseFactory::RenewSpawnToken() {
  spawnCancel_.Cancel();
  // A cancelled source keeps handing out cancelled tokens, and UpdateFormation returns at once on
  // such a token, so a new life needs a new source.
  spawnCancel_ = eng::CancellationTokenSource();
}

// ---------------------------------------------------------------- record and display

void CapacityIncreaseFactory::Initialize() {
  RenewSpawnToken();
  CancelMotions();
  ReturnSoldiers();
  // Zero stands for "no level shown in this life": the next hit then refreshes the soldiers
  // without the level-up sound.
  shownLevel = 0;
  // The capacity must be in Value before StartFormationUpdate, which derives the soldier count
  // from it. Without player data the record keeps the value it had.
  if (DataManager::PlayerData && DataManager::PlayerData->CapacityData)
    Data.Value = DataManager::PlayerData->CapacityData->Capacity;
  StatModifierItem::Initialize();
  StartFormationUpdate();
  RefreshArmor(true);
}

void CapacityIncreaseFactory::AdjustStatModifierValue(std::int32_t damage) {
  MarkInteraction();
  const std::int32_t before = Data.Value;
  Data.AdjustValue(damage);
  if (Data.Value != before || shownLevel == 0) StartFormationUpdate();
  if (shownLevel < Data.Level) {
    // Several levels gained in one hit cause one refresh: going from 1 to 3 replaces the soldiers
    // once, with those of level 3, and plays the sound once.
    eng::StartTask(this, RefreshLevel(Data.Level, SpawnToken()));
    if (shownLevel > 0) PlaySound(levelUpSfx);
    shownLevel = Data.Level;
  }
  RefreshArmor(false);
  SetText();
  SetBar();
}

void CapacityIncreaseFactory::HandleUpgradeCapacity(std::int32_t capacity) {
  // A capacity at or below the present one is ignored, so this event never shrinks the formation.
  if (capacity <= Data.Value) return;
  Data.Value = capacity;
  StartFormationUpdate();
}

void CapacityIncreaseFactory::HandleLanguageChanged() { SetText(); }

void CapacityIncreaseFactory::SetText() {
  if (eng::TextMesh3D* text = valueText.Get())
    text->SetText(TextUtility::GetI2Format("ui_ingame_level", {Data.Level}));
}

float CapacityIncreaseFactory::BarFill(const CapacityIncreaseFactoryData& data) {
  if (data.IsMaxLevel()) return 0.792f;
  // Progress maps linearly onto 0.532 to 0.792: half of the needed points gives 0.532 + 0.13 =
  // 0.662, and a full share meets the value used at the last level.
  return 0.532f + 0.26f * data.UpgradeProgress();
}

void CapacityIncreaseFactory::SetBar() { SetFloat(progressSprite.Get(), FillAmountId(), BarFill(Data)); }

// With `initial` set, the armour object and both flags are forced to match the record, whatever
// the previous life left behind. Later calls update the number and, once the armour is used up,
// start the break.
void CapacityIncreaseFactory::RefreshArmor(bool initial) {
  eng::GameObject* armour = armorParent.Get();
  if (Data.Armor >= 1) {
    if (initial) {
      armorShown = true;
      armorBroken = false;
      if (armour && !armour->activeSelf()) armour->SetActive(true);
    }
    if (eng::TextMesh3D* text = armorText.Get()) text->SetText(std::to_string(Data.Armor));
    return;
  }
  if (initial) {
    armorShown = false;
    armorBroken = true;
    if (armour && armour->activeSelf()) armour->SetActive(false);
    return;
  }
  // armorBroken is set before the routine starts, so further hits during the break do not start a
  // second one. A factory that began without armour has the flag set already and plays no break.
  if (armorShown && !armorBroken) {
    armorBroken = true;
    if (eng::TextMesh3D* text = armorText.Get()) text->SetText("");
    eng::StartTask(this, BreakArmor(SpawnToken()));
  }
}

eng::Task<void> CapacityIncreaseFactory::BreakArmor(eng::CancellationToken token) {
  PlayAnimation(AnimationType::Break, 0.3f, nullptr);
  auto afterBreak = eng::Delay(0.3f, token);
  co_await afterBreak;
  PlayEffect(EffectType::Break, Position(), eng::kIdentityRotation, nullptr, 0.5f, nullptr);
  auto afterEffect = eng::Delay(0.5f, token);
  co_await afterEffect;
  // Hidden 0.8 seconds after the breaking hit, the sum of both waits. If the life ends sooner this
  // step is not reached, and RefreshArmor(true) sets the object right in the next one.
  if (eng::GameObject* armour = armorParent.Get()) armour->SetActive(false);
}

// ---------------------------------------------------------------- soldiers

const CharacterListDataSO* CapacityIncreaseFactory::Characters() {
  // A list once found is kept for later spawns too; a failed lookup is tried again on the next
  // call.
  if (!characterList)
    if (ConfigHolder* config = ConfigHolder::Instance())
      if (auto era = config->GetCurrentEraConfig()) characterList = era->CharacterList;
  return characterList.get();
}

// Gives null when the character row, its prefab, the template or the pooled unit is not to be had.
// Callers must expect that: UpdateFormation stops making soldiers, RefreshLevel leaves that place
// empty.
CharacterUnit* CapacityIncreaseFactory::MakeSoldier(std::int32_t level, eng::Transform* parent, bool useEffect) {
  const CharacterListDataSO* list = Characters();
  const CharacterData* row = list ? list->GetCharacterByIdOrLevel(level) : nullptr;
  if (row == nullptr || !row->CharacterPrefab.IsSet()) return nullptr;
  TemplateLibrary* library = TemplateLibrary::Instance();
  const CharacterUnit* unitTemplate = library ? library->Get<CharacterUnit>(row->CharacterPrefab.Address) : nullptr;
  if (unitTemplate == nullptr) return nullptr;
  CharacterUnit* unit = Pools::PoolExtensions::Spawn(unitTemplate, std::nullopt, std::nullopt, parent);
  if (unit == nullptr) return nullptr;
  eng::Transform* t = unit->transform();
  t->SetLocalPosition(eng::Vec3::zero);
  t->SetLocalRotation(kFaceRoad);
  t->SetLocalScale(eng::Vector3(beltScale));
  unit->PlayAnimation(AnimationType::Idle, 0.5f, nullptr);
  unit->InitializeFromFactory(level, useEffect);
  return unit;
}

std::int32_t CapacityIncreaseFactory::TargetSoldiers() const {
  std::int32_t largest = 0;
  for (const FormationConfig& f : formations) largest = std::max(largest, f.TargetCount);
  // A capacity of 10 with a largest formation of 6 gives 6; without formations the result is 0 at
  // most.
  return std::min(Data.Value, largest);
}

void CapacityIncreaseFactory::StartFormationUpdate() { eng::StartTask(this, UpdateFormation(SpawnToken())); }

void CapacityIncreaseFactory::CancelMotions() {
  // A tween left running would go on writing the local position of a soldier that has since been
  // given another slot or owner.
  for (eng::Tween& m : motions) m.Kill();
  motions.clear();
}

void CapacityIncreaseFactory::ReturnSoldiers() {
  // SameLife fails for a unit that was despawned and handed out again, so an old entry does not
  // pull it away from its new user.
  for (const auto& ref : beltUnits)
    if (ref.SameLife()) ItemSoldiers::ReturnToPool(ref.Get());
  beltUnits.clear();
}

// Works in two stages. First soldiers are made or returned, a few per frame, until beltUnits
// matches the target; then the formation of that size is shown and the soldiers move to the slots
// of their own index. The target is fixed at the start, but the list's size is read again after a
// wait, since another routine may have changed it.
eng::Task<void> CapacityIncreaseFactory::UpdateFormation(eng::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  CancelMotions();
  const std::int32_t target = TargetSoldiers();
  // Remembers the soldiers made by this run, as they enter from spawnOffsetY while the others
  // slide over from where they stand.
  std::vector<eng::Ref<CharacterUnit>> made;
  int count = 0;
  while (static_cast<std::int32_t>(beltUnits.size()) < target) {
    CharacterUnit* unit = MakeSoldier(Data.Level, transform(), false);
    // Without this exit the loop would not end, because the list stops growing when no soldier can
    // be made.
    if (unit == nullptr) break;
    beltUnits.emplace_back(unit);
    made.emplace_back(unit);
    // Spreads the cost of spawning: seven missing soldiers are made over three frames, with waits
    // after the third and the sixth.
    if (++count % 3 == 0) {
      auto frame = eng::NextFrame(token);
      co_await frame;
    }
  }
  count = 0;
  while (static_cast<std::int32_t>(beltUnits.size()) > target) {
    // Taken as a copy, since pop_back destroys the element that back() refers to.
    eng::Ref<CharacterUnit> last = beltUnits.back();
    beltUnits.pop_back();
    if (last.SameLife()) ItemSoldiers::ReturnToPool(last.Get());
    if (++count % 5 == 0) {
      auto frame = eng::NextFrame(token);
      co_await frame;
    }
  }

  const FormationConfig* formation = nullptr;
  for (const FormationConfig& f : formations)
    if (f.TargetCount == target) {
      formation = &f;
      break;
    }
  // The match is exact: with formations of 3 and 6 and a target of 4 no slots are switched, new
  // soldiers stay directly under the factory and older ones keep their places.
  if (formation == nullptr) co_return;
  // No wait lies between this loop and the one that assigns slots, so a soldier still parented to
  // a slot hidden here gets its new one in the same frame.
  for (const FormationConfig& f : formations) {
    const bool show = f.TargetCount == target;
    for (const auto& slot : f.Slots)
      if (eng::Transform* s = slot.Get()) s->gameObject()->SetActive(show);
  }
  for (const auto& ref : beltUnits)
    if (ref.SameLife()) ref->PlayAnimation(AnimationType::Idle, 0.5f, nullptr);
  // There may be fewer soldiers than slots when MakeSoldier failed, hence the smaller of the two
  // counts.
  const std::size_t n = std::min(beltUnits.size(), formation->Slots.size());
  for (std::size_t i = 0; i < n; ++i) {
    CharacterUnit* unit = beltUnits[i].SameLife() ? beltUnits[i].Get() : nullptr;
    eng::Transform* slot = formation->Slots[i].Get();
    if (unit == nullptr || slot == nullptr) continue;
    eng::Transform* t = unit->transform();
    const bool isNew = std::any_of(made.begin(), made.end(), [&](const auto& m) { return m.Is(beltUnits[i]); });
    if (isNew) {
      t->SetParent(slot, false);
      t->SetLocalPosition({0.f, spawnOffsetY, 0.f});
    } else {
      // The world position is kept, so the tween to local zero starts at the soldier's old place
      // and shows it walking over.
      t->SetParent(slot, true);
    }
    t->SetLocalScale(eng::Vector3(beltScale));
    t->SetLocalRotation(kFaceRoad);
    motions.push_back(eng::Tween::To<eng::Vector3>(
                          unit->gameObject(), [t] { return t->localPosition(); },
                          [t](eng::Vector3 p) { t->SetLocalPosition(p); }, eng::Vec3::zero, moveDuration)
                          .SetEase(moveEase));
    unit->PlayAnimation(AnimationType::Idle, 0.5f, nullptr);
  }
}

// Swaps the soldiers for those of the given level: it notes their parents, despawns them, then
// spawns one new soldier under each noted parent, with the effect flag on.
eng::Task<void> CapacityIncreaseFactory::RefreshLevel(std::int32_t level, eng::CancellationToken token) {
  std::vector<eng::Ref<eng::Transform>> places;
  // The loop runs over a copy, because a formation update may alter beltUnits during the waits and
  // invalidate an iteration over it.
  std::vector<eng::Ref<CharacterUnit>> old = beltUnits;
  int count = 0;
  for (const auto& ref : old) {
    if (!ref.SameLife()) continue;
    eng::Transform* t = ref->transform();
    places.emplace_back(t->parent());
    // Detached and scaled back from beltScale to one, so the unit does not enter the pool as a
    // child of a roof slot or with the roof's size.
    t->SetParent(nullptr, true);
    t->SetLocalPosition(eng::Vec3::zero);
    t->SetLocalScale(eng::Vec3::one);
    Pools::PoolExtensions::Despawn(ref.Get());
    if (++count % 10 == 0) {
      auto frame = eng::NextFrame(token);
      co_await frame;
    }
  }
  beltUnits.clear();
  count = 0;
  for (const auto& place : places) {
    eng::Transform* parent = place.Get();
    // The factory itself takes the soldier when the noted parent is gone or there was none.
    if (parent == nullptr) parent = transform();
    CharacterUnit* unit = MakeSoldier(level, parent, true);
    if (unit == nullptr) continue;
    beltUnits.emplace_back(unit);
    if (++count % 5 == 0) {
      auto frame = eng::NextFrame(token);
      co_await frame;
    }
  }
}

// ---------------------------------------------------------------- arrows

float CapacityIncreaseFactory::ArrowBrightness(int arrow, float now, float intensity) const {
  // The sine is shifted from -1..1 to 0..1, then blended twice. With the default brightnesses, a
  // sine of 0 gives w = 0.5 and lit = 1.5 + 8.5 * 0.5 = 5.75; an intensity of 0.5 brings that down
  // to 3.625.
  const float w = (std::sin(now * waveSpeed - waveFrequency * static_cast<float>(arrow)) + 1.f) * 0.5f;
  const float lit = baseBrightness + (activeBrightness - baseBrightness) * std::clamp(w, 0.f, 1.f);
  return baseBrightness + (lit - baseBrightness) * std::clamp(intensity, 0.f, 1.f);
}

void CapacityIncreaseFactory::SetArrows(float brightness) {
  for (const auto& ref : arrows) SetFloat(ref.Get(), BrightnessId(), brightness);
}

void CapacityIncreaseFactory::MarkInteraction() {
  lastInteractTime = static_cast<float>(eng::Time::time());
  // A running wave reads lastInteractTime again in each pass, so another hit just prolongs it and
  // no second wave competes for the arrows.
  if (!isWaving) eng::StartTask(this, ArrowWave(SpawnToken()));
}

eng::Task<void> CapacityIncreaseFactory::ArrowWave(eng::CancellationToken token) {
  isWaving = true;
  intensity_ = 0.f;
  // The destructor also runs when the routine is destroyed during a wait. Otherwise isWaving would
  // stay true and MarkInteraction would start no further wave.
  struct Done {
    CapacityIncreaseFactory* self;
    ~Done() { self->isWaving = false; }
  } done{this};
  for (;;) {
    const float now = static_cast<float>(eng::Time::time());
    const float target = now < lastInteractTime + sustainDuration ? 1.f : 0.f;
    const float step = dampSpeed * eng::Time::deltaTime();
    // Moves towards the target without overshooting it; at the default dampSpeed of 5 a full rise
    // or fall takes 0.2 seconds.
    intensity_ = intensity_ < target ? std::min(target, intensity_ + step) : std::max(target, intensity_ - step);
    // Testing the target as well keeps the wave alive in its first pass, when the intensity is
    // still close to zero.
    if (target == 0.f && intensity_ <= 0.01f) break;
    for (int i = 0; i < static_cast<int>(arrows.size()); ++i)
      SetFloat(arrows[static_cast<std::size_t>(i)].Get(), BrightnessId(), ArrowBrightness(i, now, intensity_));
    auto frame = eng::NextFrame(token);
    co_await frame;
  }
  SetArrows(baseBrightness);
}

// ---------------------------------------------------------------- the wheel

void CapacityIncreaseFactory::HandleWheelCollision() {
  if (IsDespawning()) return;
  PlaySound(hitByWheelSound);
  // The routines of this spawn end here: the soldiers are handed on below.
  spawnCancel_.Cancel();
  CancelMotions();
  std::vector<eng::Ref<CharacterUnit>> soldiers;
  for (const auto& ref : beltUnits) {
    if (!ref.SameLife()) continue;
    eng::Transform* t = ref->transform();
    t->SetParent(nullptr, true);
    t->SetRotation(eng::kIdentityRotation);
    soldiers.push_back(ref);
  }
  // Must be empty before DespawnInterval, whose ReturnSoldiers would otherwise send soldiers now
  // riding the conveyor back to the pool.
  beltUnits.clear();
  ConveyorManager* conveyor = ConveyorManager::Instance();
  // Three outcomes: no armour and a gate ahead puts the soldiers on the belt; no armour and no
  // gate returns the units and passes the record to HandToRun; with armour left the units are
  // returned and the player gains nothing.
  if (Data.Armor < 1 && conveyor != nullptr && conveyor->HasGateAhead(Position().z)) {
    conveyor->AddCharactersToBelt(soldiers, Position());
  } else {
    for (const auto& ref : soldiers) ItemSoldiers::ReturnToPool(ref.Get());
    if (Data.Armor < 1) stat_modifier::HandToRun(Data);
  }
  DespawnInterval();
}

void CapacityIncreaseFactory::DespawnInterval() {
  if (IsDespawning()) return;
  spawnCancel_.Cancel();
  CancelMotions();
  // After a wheel hit the list is already empty, so this matters when the factory leaves in some
  // other way.
  ReturnSoldiers();
  StatModifierItem::DespawnInterval();
}
