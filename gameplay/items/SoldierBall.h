#pragma once
// A soldier ball of the wave-defence challenge: it stands its soldiers (or an upgrade sign) on
// a slot; units that destroy it give the wheel those soldiers as cards, or an upgrade. The
// wheel running into it only destroys it.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh3D.h"
#include "gameplay/items/SawRotate.h"
#include "data/config/SoldierBallData.h"
#include "gameplay/items/StatModifierItem.h"
#include "data/config/GameplayMode.h"

class CharacterUnit;
struct CharacterListDataSO;

class SoldierBall : public StatModifierItem<SoldierBallData> {
 public:
  eng::Ref<eng::Transform> slot;
  float soldierScale = 1.5f;
  float unitHorizontalSpace = 1.2f;
  eng::Ref<eng::GameObject> upgradeShowObject;
  eng::Ref<eng::TextMesh3D> healthText;
  eng::Ref<SawRotate> wheelRotate;

  static void Fields(eng::FieldTable<SoldierBall>& t) {
    t.Base<StatModifierItem<SoldierBallData>>();
    ENG_FIELD_LIST(t, slot, soldierScale, unitHorizontalSpace, upgradeShowObject, healthText, wheelRotate);
  }

  void OnValidate() override;
  void OnDestroy() override;

  void Initialize() override;
  void HandleWheelCollision() override;
  void HandleHealthChange(std::int32_t current, std::int32_t max) override;
  void DespawnInterval() override;

  const std::vector<eng::Ref<CharacterUnit>>& Soldiers() const { return soldiers; }

 private:
  void ReturnSoldiers();
  void StandSoldiers();
  void ShowHealth(std::int32_t current);
  void HandleGameplayState(GameplayMode mode, bool started);
  void Listen(bool listen);

  std::shared_ptr<const CharacterListDataSO> characterList;
  std::vector<eng::Ref<CharacterUnit>> soldiers;
  bool listening_ = false;
};
