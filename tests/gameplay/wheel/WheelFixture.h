#pragma once
// A wheel built in code for the wheel tests: a body that strafes, a unit spawn point, eight
// slots with outlines and anchors, an attacker that sweeps obstacles, enemies and boards, and
// its own tuning asset. The card and unit templates are the fixtures under templates/wheel/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/config/CharacterListDataSO.h"
#include "data/config/ConfigHolder.h"
#include "data/records/WheelData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/AttackComponent.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/wheel/WheelUnit.h"
#include "data/config/WheelVariable.h"

class WheelFixture : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    // An empty configuration: nothing the wheel looks up there is set unless a test sets it.
    std::filesystem::create_directories(profile() / "config");
    world_->Service<ConfigService>().LoadFolder(profile() / "config");
    previousMode_ = GameplayStatic::CurrentGameplayStatic;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
    variable = std::make_shared<WheelVariable>();
    characters = std::make_shared<CharacterListDataSO>();
    characters->CardPrefab.Address = "templates/wheel/TestCard";
    for (int level = 1; level <= 4; ++level) {
      CharacterData c;
      c.CharacterPrefab.Address = "templates/wheel/TestUnit";
      characters->Characters.push_back(c);
    }
    characters->OnValidate();
  }
  void TearDown() override {
    GameplayStatic::CurrentGameplayStatic = previousMode_;
    GameplayAssetsWorld::TearDown();
  }

  // The wheel, configured before it wakes (so it gathers its attacker), not yet set up.
  WheelUnit* MakeWheel(int slots = 8) {
    eng::GameObject* go = eng::GameObject::Create("Wheel");
    go->SetActive(false);
    eng::Transform* root = go->transform();
    eng::GameObject* bodyGo = eng::GameObject::Create("FullBody");
    bodyGo->transform()->SetParent(root, false);
    body = bodyGo->transform();
    eng::GameObject* spawnGo = eng::GameObject::Create("UnitSpawnPoint");
    spawnGo->transform()->SetParent(body, false);
    spawnGo->transform()->SetLocalPosition({0.f, 0.f, 2.f});
    attacker = go->AddComponent<AttackComponent>();
    attacker->size = {1.f, 1.f};
    attacker->targetMask = EntityTypeBit(EntityType::Obstacle) | EntityTypeBit(EntityType::DeadlyObstacle) |
                           EntityTypeBit(EntityType::Enemy) | EntityTypeBit(EntityType::SpeedBoard) |
                           EntityTypeBit(EntityType::PowerGate);
    wheel = go->AddComponent<WheelUnit>();
    wheel->fullBody = body;
    wheel->unitSpawnPoint = spawnGo->transform();
    wheel->variable = variable;
    wheel->components = {InterfaceRef<IComponent>(attacker)};
    for (int k = 0; k < slots; ++k) {
      eng::GameObject* slot = eng::GameObject::Create("Slot" + std::to_string(k));
      slot->transform()->SetParent(body, false);
      wheel->preBakedSlots.emplace_back(slot->transform());
      eng::GameObject* outline = eng::GameObject::Create("Outline" + std::to_string(k));
      outline->transform()->SetParent(slot->transform(), false);
      wheel->outlineSlots.emplace_back(outline);
      eng::GameObject* anchor = eng::GameObject::Create("Anchor" + std::to_string(k));
      anchor->transform()->SetParent(slot->transform(), false);
      wheel->anchorObjects.emplace_back(anchor);
    }
    go->SetActive(true);
    return wheel;
  }

  // Set up as a challenge does (no save record needed), with `cards` cards of level 1.
  WheelUnit* SetUpWheel(int cards, int slots = 8) {
    MakeWheel(slots);
    WheelData record;
    record.CardCount = cards;
    record.CardLevel = 1;
    wheel->OnWaveChallengeSetup(variable, characters, record);
    return wheel;
  }

  std::vector<int> CardsPerSlot() const {
    std::vector<int> n;
    for (const auto& s : wheel->slotCards) n.push_back(static_cast<int>(s.size()));
    return n;
  }

  std::shared_ptr<WheelVariable> variable;
  std::shared_ptr<CharacterListDataSO> characters;
  WheelUnit* wheel = nullptr;
  eng::Transform* body = nullptr;
  AttackComponent* attacker = nullptr;

 private:
  GameplayMode previousMode_ = GameplayMode::None;
};
