#pragma once
// A capacity factory: soldiers on its roof, as many as the player's capacity allows its
// formations; unit hits strip its armour and then level it up (stronger soldiers). When the
// wheel reaches an unarmoured factory its soldiers go onto the conveyor towards the next
// capacity gate, or straight into the wheel as cards when no gate lies ahead.
//
// The formation update, the level refresh and the arrow wave are routines that may overlap
// and re-read the soldier list at every step. They end with the factory's destruction and
// also with the end of the spawn that started them: a wheel hit hands the soldiers on and
// sends the factory back to its pool while an update may still be making soldiers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/items/CapacityIncreaseFactoryData.h"
#include "gameplay/items/StatModifierItem.h"

class CharacterUnit;
struct CharacterListDataSO;

// One arrangement of soldier slots on the roof.
struct FormationConfig {
  std::int32_t TargetCount = 0;
  std::vector<eng::Ref<eng::Transform>> Slots;

  static void Fields(eng::FieldTable<FormationConfig>& t) { ENG_FIELD_LIST(t, TargetCount, Slots); }
};

class CapacityIncreaseFactory : public StatModifierItem<CapacityIncreaseFactoryData> {
 public:
  eng::Ref<eng::TextMesh3D> valueText;
  eng::Ref<eng::Renderer> progressSprite;
  std::vector<FormationConfig> formations;
  float beltScale = 1.7f;
  eng::Ref<eng::GameObject> armorParent;
  eng::Ref<eng::TextMesh3D> armorText;
  std::vector<eng::Ref<eng::Renderer>> arrows;  // bottom first
  float waveSpeed = 8.f;
  float waveFrequency = 0.4f;
  float dampSpeed = 5.f;
  float baseBrightness = 1.5f;
  float activeBrightness = 10.f;
  float sustainDuration = 0.5f;
  AudioClipName hitByWheelSound = AudioClipName::None;
  AudioClipName levelUpSfx = AudioClipName::None;
  float moveDuration = 0.6f;
  float spawnOffsetY = -3.f;
  eng::Ease moveEase = eng::Ease::OutBack;

  static void Fields(eng::FieldTable<CapacityIncreaseFactory>& t);

  // Type Character, a level of at least 1, each formation counting its slots.
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Initialize() override;
  void HandleWheelCollision() override;
  void AdjustStatModifierValue(std::int32_t damage) override;
  void DespawnInterval() override;

  const std::vector<eng::Ref<CharacterUnit>>& BeltUnits() const { return beltUnits; }
  std::int32_t ShownLevel() const { return shownLevel; }
  bool ArmorBroken() const { return armorBroken; }
  bool IsWaving() const { return isWaving; }
  float WaveIntensity() const { return intensity_; }
  // Soldiers the formations can show at the current capacity.
  std::int32_t TargetSoldiers() const;

  // "_FillAmount" of the bar for a record.
  static float BarFill(const CapacityIncreaseFactoryData& data);
  // Brightness of arrow i at time `now` with wave intensity `intensity`.
  float ArrowBrightness(int arrow, float now, float intensity) const;

 private:
  eng::Task<void> UpdateFormation(eng::CancellationToken token);
  eng::Task<void> RefreshLevel(std::int32_t level, eng::CancellationToken token);
  eng::Task<void> ArrowWave(eng::CancellationToken token);
  eng::Task<void> BreakArmor(eng::CancellationToken token);
  void StartFormationUpdate();
  void MarkInteraction();
  void RefreshArmor(bool initial);
  void SetText();
  void SetBar();
  void SetArrows(float brightness);
  void CancelMotions();
  void ReturnSoldiers();
  CharacterUnit* MakeSoldier(std::int32_t level, eng::Transform* parent, bool useEffect);
  const CharacterListDataSO* Characters();
  void HandleUpgradeCapacity(std::int32_t capacity);
  void HandleLanguageChanged();
  // A new life's token; the previous one is cancelled.
  void RenewSpawnToken();
  eng::CancellationToken SpawnToken() const { return spawnCancel_.Token(); }

  std::vector<eng::Ref<CharacterUnit>> beltUnits;
  std::shared_ptr<const CharacterListDataSO> characterList;
  std::int32_t shownLevel = 0;
  bool armorShown = false;
  bool armorBroken = false;
  float lastInteractTime = -999.f;
  bool isWaving = false;
  float intensity_ = 0.f;
  std::vector<eng::Tween> motions;
  eng::CancellationTokenSource spawnCancel_;
  bool listeningCapacity_ = false;
  bool listeningLanguage_ = false;
};
