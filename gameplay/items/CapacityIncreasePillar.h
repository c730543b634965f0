#pragma once
// A capacity pillar: a column of brick rings. Once its armour is broken, every unit hit
// knocks bricks off (bricksPerDamage per point, at most maxVisualBricks shown, each carrying
// its share of the rest); each brick that reaches the capacity bar adds evolution points to
// the run. A spent ring is replaced by the next layer template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh3D.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/items/StatModifierCapacityData.h"
#include "gameplay/items/StatModifierItem.h"

class BrickLayer;
class CapacityBrick;
struct BrickFallSettings;

class CapacityIncreasePillar : public StatModifierItem<StatModifierCapacityData> {
 public:
  eng::Ref<eng::Transform> bricksRoot;
  std::int32_t bricksPerDamage = 1;
  eng::Ref<BrickLayer> brickLayer;
  std::string _brickFallSettings;  // configuration asset; empty: the defaults
  std::int32_t maxVisualBricks = 100;
  std::vector<AssetAddress> replacementLayerPrefabs;  // BrickLayer templates
  float layerReturnDelay = 1.5f;
  std::vector<eng::Color> brickMats;  // the inner column's look per layer
  eng::Ref<eng::Renderer> insideLayerRenderer;
  eng::Ref<eng::GameObject> armorObject;
  eng::Ref<eng::TextMesh3D> healthText;
  AudioClipName hitByWheelSfx = AudioClipName::None;

  static void Fields(eng::FieldTable<CapacityIncreasePillar>& t);

  void OnValidate() override;
  void Awake() override;

  void Initialize() override;
  void HandleNonWheelCollision(IAttacker* source) override;
  void HandleWheelCollision() override;
  void TriggerNextBricks(std::int32_t damage);

  int BricksLaunched() const { return bricksLaunched; }
  int BricksArrived() const { return bricksArrived; }
  int CurrentBrickIndex() const { return _currentBrickIndex; }
  int CurrentLayerCount() const { return _currentLayerCount; }
  int LayerTemplateIndex() const { return layerTemplateIndex; }
  bool ArmorBroken() const { return armorBroken; }
  const BrickFallSettings& FallSettings() const;
  // Capacity each of the bricks knocked off by n bricks' worth carries, and how many fly.
  static std::int32_t VisualBricks(std::int32_t n, std::int32_t maxVisual);
  static std::int32_t CapacityPerVisualBrick(std::int32_t n, std::int32_t maxVisual, std::int32_t perBrick);

 private:
  BrickLayer* SpawnLayer(int index, eng::Vector3 scale);
  void ReturnLayerLater(BrickLayer* layer);
  void ReplaceLayer();
  void SetInsideLook(int index);
  void ShowArmor();
  eng::Task<void> BreakArmor();
  static void HandleBrickArrived(const eng::Ref<CapacityIncreasePillar>& pillar, std::int32_t capacity);

  bool armorBroken = false;
  int layerTemplateIndex = 0;
  int _currentLayerCount = 0;
  int _currentBrickIndex = -1;
  int bricksLaunched = 0;
  int bricksArrived = 0;
  eng::Vector3 restScale{1.f, 1.f, 1.f};
  bool firstActivation_ = true;
  std::shared_ptr<BrickFallSettings> settings_;
};
