/*
 * Wires a one-era campaign and a pet table into the ConfigHolder, then lets a test fill them
 * through Soldiers, Heroes and Pets before its units read them. The animator and effector doubles
 * and the road targets write to one Journal, so a test can check the order of events across
 * objects. SetUp and TearDown both reset the static player record, game mode and unit counters,
 * because these outlive a single world.
 */
#pragma once
// A gameplay world for crowd units and pets: one campaign era whose soldier and hero lists the
// test fills, a pet table, an empty save record, and journaling animator and effector doubles
// that call back after their wait as the real components do.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/CampaignConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IEffector.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace crowd_test {

// The static inside an inline function is one list for the whole program, whichever source file
// includes this header. It survives from test to test, so SetUp clears it.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Both parameters are taken by value: the coroutine is still waiting after its caller has
// returned, so it must own the callback it will run.
inline eng::Task<void> CallAfter(float wait, std::function<void()> done) {
  auto delay = eng::Delay(wait);
  co_await delay;
  done();
}

class CrowdJournalAnimator : public BaseComponent, public virtual IAnimator {
 public:
  static void Fields(eng::FieldTable<CrowdJournalAnimator>& t) { t.Base<BaseComponent>(); }
  void PlayAnimation(AnimationType type, float wait, std::function<void()> onComplete) override {
    // Written when the animation is asked for, not when its wait ends, so the journal shows the
    // order of requests.
    Journal().push_back("anim " + std::string(eng::EnumName(type)));
    // An empty callback starts no task; calling an empty std::function would throw.
    if (onComplete) eng::StartTask(this, CallAfter(wait, std::move(onComplete)));
  }
};

class CrowdJournalEffector : public BaseComponent, public virtual IEffector {
 public:
  static void Fields(eng::FieldTable<CrowdJournalEffector>& t) { t.Base<BaseComponent>(); }
  // Position, rotation and parent are ignored; a test sees just which effect was asked for.
  void PlayEffect(EffectType type, eng::Vector3, eng::Quaternion, eng::Transform*, float wait,
                  std::function<void()> onComplete) override {
    Journal().push_back("effect " + std::string(eng::EnumName(type)));
    if (onComplete) eng::StartTask(this, CallAfter(wait, std::move(onComplete)));
  }
};

class CrowdWorld : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    // Must come first: profile() and world_ are used below.
    GameplayAssetsWorld::SetUp();
    eng::RegisterComponent<CrowdJournalAnimator>("CrowdJournalAnimator");
    eng::RegisterComponent<CrowdJournalEffector>("CrowdJournalEffector");
    Journal().clear();
    // An empty configuration folder: the holder holds only what the test gives it.
    std::filesystem::create_directories(profile() / "config");
    world_->Service<ConfigService>().LoadFolder(profile() / "config");
    DataManager::PlayerData = std::make_shared<PlayerData>();
    // Written without a null check, so a newly made PlayerData must already hold its
    // LevelSaveData. Pets relies on the same for PetData.
    DataManager::PlayerData->LevelSaveData->TimeLineId = 0;
    DataManager::PlayerData->LevelSaveData->EraId = 1;
    // The member and the timeline share this one object, so rows that Soldiers and Heroes add
    // later are seen through the ConfigHolder without wiring it again.
    era = std::make_shared<EraDataSO>();
    era->CharacterList = std::make_shared<CharacterListDataSO>();
    era->HeroList = std::make_shared<HeroListDataSO>();
    auto timeline = std::make_shared<TimelineDataSO>();
    timeline->Eras = {era};
    // Validated from the inside out: the timeline first, then the campaign that holds it.
    timeline->OnValidate();
    auto campaign = std::make_shared<CampaignConfigSO>();
    campaign->Timelines = {timeline};
    campaign->OnValidate();
    pets = std::make_shared<PetConfigSO>();
    ConfigHolder* holder = ConfigHolder::Instance();
    holder->CampaignConfigSO = campaign;
    holder->PetConfigSO = pets;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
    CharacterUnit::Count = 0;
    CharacterUnit::TotalCounterInMatch = 0;
  }
  void TearDown() override {
    // The time scale is static too; a test that slowed or stopped time must not pass that on to
    // the next.
    eng::Time::SetTimeScale(1.f);
    GameplayAssetsWorld::TearDown();
    // Dropped after the base teardown, so whatever runs while the world goes down can still read
    // the player record and the game mode.
    DataManager::PlayerData.reset();
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    CharacterUnit::Count = 0;
    CharacterUnit::TotalCounterInMatch = 0;
  }

  // Soldier rows by level 1..n with these damages; every row mounts the test blade.
  void Soldiers(const std::vector<int>& damages, const std::string& shield = "") {
    // Clearing first makes a second call replace the table, not extend it. Soldiers({10, 25})
    // leaves two rows: damage 10 for level 1 and 25 for level 2.
    era->CharacterList->Characters.clear();
    for (int d : damages) {
      CharacterData row;
      row.Damage = d;
      row.WeaponPrefab.Address = "templates/units/TestBlade";
      row.ShieldPrefab.Address = shield;
      era->CharacterList->Characters.push_back(row);
    }
    // Runs once all rows are in, so the list is validated in its final form.
    era->CharacterList->OnValidate();
  }
  // Heroes by id 0..n-1, each with upgrade rows of these damages by level 1..m.
  void Heroes(const std::vector<std::vector<int>>& damagesByHero) {
    era->HeroList->HeroList.clear();
    for (const auto& damages : damagesByHero) {
      HeroTuple hero;
      // The weapon belongs to the hero, while the upgrade rows override the damage alone.
      // Heroes({{5, 8}, {3}}) gives hero 0 two levels and hero 1 one.
      hero.HeroData.WeaponPrefab.Address = "templates/units/TestBlade";
      for (int d : damages) {
        UpgradeInfo row;
        row.StatOverride.Damage = d;
        hero.UpgradeInfoList.push_back(row);
      }
      era->HeroList->HeroList.push_back(hero);
    }
    era->HeroList->OnValidate();
  }
  // One pet per entry (ids 1..n), each row as given, owned at `level` and optionally seated.
  struct PetSpec {
    std::vector<PetUpgradeData> rows;
    std::vector<OwnedEffectData> owned;
    int level = 1;
    int seat = 0;  // 0: not seated
  };
  // Fills the pet table first and the save record second, so that both agree on the ids. Two
  // specs, the first at level 3 and the second at level 1 with seat 2, leave pet 1 owned but
  // unseated and pet 2 owned and in seat 2.
  void Pets(const std::vector<PetSpec>& specs) {
    pets->Pets.clear();
    for (const PetSpec& s : specs) {
      PetData p;
      p.UpgradeDatas = s.rows;
      p.OwnedEffects = s.owned;
      pets->Pets.push_back(p);
    }
    pets->OnLoaded(ConfigCheck("pets"));
    PetSaveData& save = *DataManager::PlayerData->PetData;
    save.PetOwnedList->clear();
    save.PetEquippedList->clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
      // Ids start at 1 while the specs are counted from 0.
      const int id = static_cast<int>(i) + 1;
      auto info = std::make_shared<PetInfoSaveData>();
      info->Id = id;
      info->Level = specs[i].level;
      save.PetOwnedList->insert_or_assign(id, info);
      // The list maps a seat to a pet id, so of two specs with the same seat the later one keeps
      // it.
      if (specs[i].seat != 0) save.PetEquippedList->insert_or_assign(specs[i].seat, id);
    }
  }
  static PetUpgradeData PetRow(int damagePercent, float cooldown, PassiveEffectType equipped = PassiveEffectType::None,
                               int value = 0) {
    PetUpgradeData r;
    r.Damage = damagePercent;
    r.Cooldown = cooldown;
    EquippedEffectData e;
    e.EquippedEffect = equipped;
    e.Value = value;
    r.EquipmentData = e;
    return r;
  }
  static OwnedEffectData Owned(PassiveEffectType type, int value) {
    OwnedEffectData e;
    e.passiveEffect = type;
    e.Value = value;
    // Matches the default level of PetSpec.
    e.LevelUnlock = 1;
    return e;
  }

  // A road target of the category; journals each hit it takes with the attacker's damage.
  // Registered with the collision system when asked.
  HitComponent* Target(EntityType type, eng::Vector3 at, const std::string& label, eng::Vector3 size = {2.f, 2.f, 2.f},
                       bool collidable = false) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition(at);
    PoolEntity* owner = go->AddComponent<PoolEntity>();
    // The category, the owner and the collider size are all set before Initialize, so that it
    // finds them in place.
    owner->EntityType = type;
    HitComponent* hit = go->AddComponent<HitComponent>();
    hit->poolEntity = owner;
    hit->colliderSize = size;
    hit->Initialize();
    // The label is captured by value, since the handler outlives this call and a reference could
    // dangle. A hit without an attacker is journaled as -1.
    hit->OnHitComplete().Subscribe(go, [label](IAttacker* a) {
      Journal().push_back(label + " hit for " + std::to_string(a ? a->Damage() : -1));
    });
    if (collidable) CollisionSystem::Register(hit, hit->Transform());
    return hit;
  }

  std::shared_ptr<EraDataSO> era;
  std::shared_ptr<PetConfigSO> pets;
};

}  // namespace crowd_test
