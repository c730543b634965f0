/*
 * Turns unit hits into falling bricks, and landed bricks into evolution points for the run. A hit
 * first adjusts the pillar's value; once no armour is left it releases bricks from the current
 * layer, last index first, and swaps in the next layer when one runs out. The points are credited
 * later, by a callback that each brick carries, so credit can arrive after the pillar itself has
 * gone. Awake and Initialize both set up a first layer and the brick index that goes with it; the
 * two must change together.
 */
#include "gameplay/items/CapacityIncreasePillar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config/ConfigHolder.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {
// Built on first use and kept until the program ends, so FallSettings can hand out a reference to
// it.
const BrickFallSettings& DefaultSettings() {
  static const BrickFallSettings s;
  return s;
}
int ColorId() {
  static const int id = eng::ShaderProperty::PropertyToID("_Color");
  return id;
}
}  // namespace

void CapacityIncreasePillar::Fields(eng::FieldTable<CapacityIncreasePillar>& t) {
  t.Base<StatModifierItem<StatModifierCapacityData>>();
  ENG_FIELD_LIST(t, bricksRoot, bricksPerDamage, brickLayer, _brickFallSettings, maxVisualBricks, replacementLayerPrefabs,
                 layerReturnDelay, brickMats, insideLayerRenderer, armorObject, healthText, hitByWheelSfx);
}

// The type is forced here whatever was authored, and HandleBrickArrived reports under the same
// one.
void CapacityIncreasePillar::OnValidate() {
  StatModifierItem::OnValidate();
  Data.Type = StatType::EvolutionPoint;
}

const BrickFallSettings& CapacityIncreasePillar::FallSettings() const {
  return settings_ ? *settings_ : DefaultSettings();
}

void CapacityIncreasePillar::Awake() {
  StatModifierItem::Awake();
  if (!_brickFallSettings.empty()) {
    // A failed load is only logged and leaves settings_ as it was; while that is null,
    // FallSettings answers with the defaults.
    try {
      settings_ = eng::World::Current().Service<ConfigService>().Content().Load<BrickFallSettings>(_brickFallSettings);
    } catch (const std::exception& e) {
      eng::Log::Warning("'{}': no brick fall settings '{}': {}", gameObject()->name(), _brickFallSettings, e.what());
    }
  }
  // The part below runs once per object, while the settings above are loaded at each Awake.
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (!brickLayer) {
    brickLayer = SpawnLayer(0, eng::Vec3::one);
    if (eng::Transform* root = bricksRoot.Get()) root->SetLocalRotation(eng::kIdentityRotation);
  }
  _currentLayerCount = 0;
  // Bricks are taken from the end of the list down to 0; -1 means there is none to take.
  _currentBrickIndex = brickLayer ? static_cast<int>(brickLayer->bricks.size()) - 1 : -1;
  restScale = transform()->localScale();
  bricksLaunched = bricksArrived = 0;
}

// Gives null when there are no templates, no library, no template at the address or no spawned
// copy, so callers must check. The empty list is ruled out first because the clamp needs an upper
// bound of at least 0.
BrickLayer* CapacityIncreasePillar::SpawnLayer(int index, eng::Vector3 scale) {
  if (replacementLayerPrefabs.empty()) return nullptr;
  index = std::clamp(index, 0, static_cast<int>(replacementLayerPrefabs.size()) - 1);
  TemplateLibrary* library = TemplateLibrary::Instance();
  const std::string& address = replacementLayerPrefabs[static_cast<std::size_t>(index)].Address;
  const BrickLayer* layerTemplate = library ? library->Get<BrickLayer>(address) : nullptr;
  if (layerTemplate == nullptr) return nullptr;
  BrickLayer* layer = Pools::PoolExtensions::Spawn(layerTemplate, std::nullopt, std::nullopt, bricksRoot.Get());
  if (layer == nullptr) return nullptr;
  eng::Transform* t = layer->transform();
  t->SetLocalPosition(eng::Vec3::zero);
  t->SetLocalRotation(eng::kIdentityRotation);
  t->SetLocalScale(scale);
  // A layer that comes back from the pool may still carry the flags of its last use;
  // ReturnLayerLater sets isCached.
  layer->isCached = false;
  layer->isActivated = false;
  return layer;
}

// The layer is marked as cached at once but stays in the scene for layerReturnDelay, 1.5 by
// default.
void CapacityIncreasePillar::ReturnLayerLater(BrickLayer* layer) {
  if (layer == nullptr) return;
  layer->isCached = true;
  Pools::PoolExtensions::Despawn(layer, layerReturnDelay);
}

void CapacityIncreasePillar::SetInsideLook(int index) {
  eng::Renderer* inside = insideLayerRenderer.Get();
  if (inside == nullptr || brickMats.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(brickMats.size()) - 1);
  eng::MaterialPropertyBlock block;
  // The block is read before it is written, so other properties already set on this renderer
  // survive the colour change.
  inside->GetPropertyBlock(block);
  block.SetColor(ColorId(), brickMats[static_cast<std::size_t>(index)]);
  inside->SetPropertyBlock(block);
}

void CapacityIncreasePillar::Initialize() {
  StatModifierItem::Initialize();
  // A pillar that starts without armour counts as broken already, so its first hit does not play
  // the break sequence.
  armorBroken = Data.Armor < 1;
  ShowArmor();
  layerTemplateIndex = 0;
  if (BrickLayer* old = brickLayer.Get()) {
    // The old layer is reset before its delayed return, and the new one is spawned without waiting
    // for it.
    old->ResetLayer();
    ReturnLayerLater(old);
  }
  brickLayer = SpawnLayer(0, eng::Vec3::one);
  SetInsideLook(0);
  _currentLayerCount = 0;
  _currentBrickIndex = brickLayer ? static_cast<int>(brickLayer->bricks.size()) - 1 : -1;
  bricksLaunched = bricksArrived = 0;
}

void CapacityIncreasePillar::ShowArmor() {
  if (eng::GameObject* armour = armorObject.Get()) armour->SetActive(Data.Armor > 0);
  if (eng::TextMesh3D* text = healthText.Get()) text->SetText(Data.Armor > 0 ? std::to_string(Data.Armor) : std::string());
}

void CapacityIncreasePillar::HandleNonWheelCollision(IAttacker* source) {
  const std::int32_t damage = source != nullptr ? source->Damage() : 0;
  // The armour test below reads Data.Armor after this call. While any is left, the hit ends there:
  // no bricks fall and ItemUnit's handling is not reached.
  AdjustStatModifierValue(damage);
  if (Data.Armor > 0) {
    ShowArmor();
    return;
  }
  // The break sequence starts once per Initialize. The hit that breaks the armour goes on to
  // release bricks for its full damage.
  if (!armorBroken) {
    armorBroken = true;
    if (eng::TextMesh3D* text = healthText.Get()) text->SetText("");
    eng::StartTask(this, BreakArmor());
  }
  if (BrickLayer* layer = brickLayer.Get()) layer->isActivated = true;
  TriggerNextBricks(damage);
  ItemUnit::HandleNonWheelCollision(source);
}

// The armour object stays visible through both waits, 0.3 and then 0.4, and is looked up again
// afterwards because it may have gone in between.
eng::Task<void> CapacityIncreasePillar::BreakArmor() {
  PlayAnimation(AnimationType::Break, 0.3f, nullptr);
  auto afterBreak = eng::Delay(0.3f);
  co_await afterBreak;
  PlayEffect(EffectType::Break, Position(), eng::kIdentityRotation, nullptr, 0.4f, nullptr);
  auto afterEffect = eng::Delay(0.4f);
  co_await afterEffect;
  if (eng::GameObject* armour = armorObject.Get()) armour->SetActive(false);
}

// With a maximum of 100, 5 gives 5 and 250 gives 100. A positive n gives at least 1 even if the
// maximum is 0.
std::int32_t CapacityIncreasePillar::VisualBricks(std::int32_t n, std::int32_t maxVisual) {
  if (n < 1) return 0;
  return std::max(1, std::min(n, maxVisual));
}

std::int32_t CapacityIncreasePillar::CapacityPerVisualBrick(std::int32_t n, std::int32_t maxVisual, std::int32_t perBrick) {
  const std::int32_t count = VisualBricks(n, maxVisual);
  if (count < 1) return 0;
  // Rounded up before the multiplication: n = 250 over 100 bricks gives (250 + 99) / 100 = 3 units
  // each, so the bricks together can carry more than n units.
  return (n + count - 1) / count * perBrick;
}

void CapacityIncreasePillar::TriggerNextBricks(std::int32_t damage) {
  const std::int32_t n = damage * bricksPerDamage;
  if (n < 1) return;
  const std::int32_t count = VisualBricks(n, maxVisualBricks);
  const std::int32_t carried = CapacityPerVisualBrick(n, maxVisualBricks, FallSettings().capacityData.Value);
  const eng::Ref<CapacityIncreasePillar> self(this);
  for (std::int32_t k = 0; k < count; ++k) {
    BrickLayer* layer = brickLayer.Get();
    if (layer == nullptr) return;  // no layer to take bricks from
    CapacityBrick* brick = nullptr;
    if (_currentBrickIndex >= 0 && _currentBrickIndex < static_cast<int>(layer->bricks.size()))
      brick = layer->bricks[static_cast<std::size_t>(_currentBrickIndex)].Get();
    // A missing brick is skipped without moving on.
    if (brick == nullptr) continue;
    brick->SetCapacityValue(carried);
    // A brick in the air still counts when the pillar has gone meanwhile.
    brick->OnReachedCapacityBar.push_back([self](std::int32_t capacity) { HandleBrickArrived(self, capacity); });
    ++bricksLaunched;
    eng::Vector3 direction{};
    if (eng::Transform* root = bricksRoot.Get()) {
      const eng::Vector3 at = brick->transform()->position();
      eng::Vector3 centre = root->position();
      // Raising the centre to the brick's height makes the direction purely horizontal, outwards
      // from the column. A brick on the axis gets zero, since normalising a zero vector would give
      // NaN.
      centre.y = at.y;
      direction = at - centre;
      direction = glm::length(direction) < 1e-5f ? eng::Vec3::zero : glm::normalize(direction);
    }
    brick->gameObject()->SetActive(true);
    // The value and the callback are set before the fall starts, so a landing brick has both.
    brick->StartFall(direction);
    // The swap happens inside the loop, so one hit can run through several layers: with 12 bricks
    // in each, 30 bricks take 12, 12 and 6.
    if (--_currentBrickIndex < 0) ReplaceLayer();
  }
}

void CapacityIncreasePillar::ReplaceLayer() {
  ReturnLayerLater(brickLayer.Get());
  const int last = replacementLayerPrefabs.empty() ? 0 : static_cast<int>(replacementLayerPrefabs.size()) - 1;
  // The index stops at the last template, which then repeats: three templates give 0, 1, 2, 2.
  layerTemplateIndex = std::min(layerTemplateIndex + 1, last);
  const eng::Vector3 scale = bricksRoot ? bricksRoot->localScale() : eng::Vec3::one;
  BrickLayer* layer = SpawnLayer(layerTemplateIndex, scale);
  brickLayer = layer;
  if (layer == nullptr) return;
  layer->isActivated = true;
  SetInsideLook(layerTemplateIndex);
  ++_currentLayerCount;
  _currentBrickIndex = static_cast<int>(layer->bricks.size()) - 1;
}

void CapacityIncreasePillar::HandleBrickArrived(const eng::Ref<CapacityIncreasePillar>& pillar, std::int32_t capacity) {
  // Only the arrival counter depends on the pillar still being in the same life; the capacity is
  // credited either way.
  if (pillar.SameLife()) ++pillar->bricksArrived;
  StatModifierCapacityData record;
  record.Type = StatType::EvolutionPoint;
  record.Value = capacity;
  if (GameplayManager* run = GameplayManager::Instance()) run->ChangeStatModifierData(record);
}

void CapacityIncreasePillar::HandleWheelCollision() {
  // A pillar already on its way out ignores further contact, so the sound is not played again.
  if (IsDespawning()) return;
  if (hitByWheelSfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(hitByWheelSfx);
  DespawnInterval();
}
