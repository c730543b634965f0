// Each override kind written onto the road item (or component) it targets.
#include "data/config/ItemUnitPropertyOverride.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/components/DropBPKeyEffect.h"
#include "gameplay/components/DropChallengeTokenEffect.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/DropTrophyEffect.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/DiamondSpike.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/SpinningTrap.h"
#include "gameplay/items/StatModifierBoard.h"
#include "gameplay/items/StatModifierGate.h"
#include "support/HeadlessWorld.h"

namespace {

// Kinds of their own, as designer subclasses would be.
class ArmouredGate : public StatModifierGate {};
// A subclass of the target, to show that matching accepts derived components as well as the exact
// class.
class ShieldHealth : public HealthComponent {};

class OverrideApplyTest : public testing_support::HeadlessWorld {
 protected:
  // Puts T on a new object of its own, so no two items share components.
  template <typename T>
  T* Item(const std::string& name = "Item") {
    return eng::GameObject::Create(name)->AddComponent<T>();
  }
  // A component on the item's object, listed in its component list.
  template <typename C>
  C* Listed(ItemUnit* item) {
    // The item must already be attached to an object. The component is both added and listed,
    // because overrides search the list while the checks call GetComponent on the object.
    C* c = item->gameObject()->AddComponent<C>();
    item->_components.emplace_back(c);
    return c;
  }
};

// The caller must name T; the generic lambda passed in is then instantiated for it. The result is
// held as the base type, so the loop over the cases can call ApplyOverrides without knowing the
// kind.
template <typename T>
std::shared_ptr<ItemUnitPropertyOverride> Make(std::function<void(T&)> set) {
  auto o = std::make_shared<T>();
  set(*o);
  return o;
}

void ExpectOffsets(const ItemUnit* item, float left, float right) {
  EXPECT_FLOAT_EQ(item->LeftOffset, left);
  EXPECT_FLOAT_EQ(item->RightOffset, right);
}

// Takes one row per override kind, or more where a subclass matters: build a target, apply the
// override, check the fields. Where a default could hide a missing write, the target starts with
// other values. Each override is then tried on a null and on a plain item.
TEST_F(OverrideApplyTest, EachKindWritesItsValuesOntoItsTarget) {
  // The make function runs inside the loop, not while the table is built, so each target is fresh.
  // It returns a base pointer, and the cast in expect relies on make having built that class.
  struct Case {
    std::string kind;
    std::function<ItemUnit*()> make;
    std::shared_ptr<ItemUnitPropertyOverride> o;
    std::function<void(ItemUnit*)> expect;
  };
  // Every switch ("override...") is left false: the values are written all the same.
  std::vector<Case> cases;
  cases.push_back({"CapacityFactoryOverride", [&] { return Item<CapacityIncreaseFactory>(); },
                   Make<CapacityFactoryOverride>([](auto& o) {
                     o.Armor = 4;
                     o.LeftOffset = -1.5f;
                     o.RightOffset = 2.5f;
                   }),
                   [](ItemUnit* i) {
                     auto* f = dynamic_cast<CapacityIncreaseFactory*>(i);
                     EXPECT_EQ(f->Data.Armor, 4);
                     // The row sets no level, so 1 is the default that comes through.
                     EXPECT_EQ(f->Data.Level, 1);
                     ExpectOffsets(i, -1.5f, 2.5f);
                   }});
  // No setter is given, so this row checks defaults: an override with untouched fields still
  // leaves armour 10 on the pillar.
  cases.push_back({"CapacityPillarOverride (default armour 10)", [&] { return Item<CapacityIncreasePillar>(); },
                   std::make_shared<CapacityPillarOverride>(),
                   [](ItemUnit* i) { EXPECT_EQ(dynamic_cast<CapacityIncreasePillar*>(i)->Data.Armor, 10); }});
  cases.push_back({"CashTowerColorOverride", [&] { return Item<CashTowerController>(); },
                   Make<CashTowerColorOverride>([](auto& o) { o.Color = {0.2f, 0.4f, 0.6f, 0.8f}; }),
                   [](ItemUnit* i) {
                     EXPECT_EQ(dynamic_cast<CashTowerController*>(i)->Color, eng::Vector4(0.2f, 0.4f, 0.6f, 0.8f));
                   }});
  cases.push_back({"CurrencyDropItemOverride", [&] { return Item<CurrencyDropItem>(); },
                   Make<CurrencyDropItemOverride>([](auto& o) { o.Amount = 2.5f; }),
                   [](ItemUnit* i) { EXPECT_FLOAT_EQ(dynamic_cast<CurrencyDropItem*>(i)->Amount, 2.5f); }});
  cases.push_back({"DiamondSpikeOverride", [&] { return Item<DiamondSpike>(); },
                   Make<DiamondSpikeOverride>([](auto& o) {
                     o.Armor = 3;
                     o.LeftOffset = -1.f;
                     o.RightOffset = 1.f;
                     o.GemGainPerPierce = 40;
                   }),
                   [](ItemUnit* i) {
                     auto* s = dynamic_cast<DiamondSpike*>(i);
                     EXPECT_EQ(s->Data.Armor, 3);
                     EXPECT_EQ(s->Data.GemGainPerPierce, 40);
                     ExpectOffsets(i, -1.f, 1.f);
                   }});
  // Keys, tokens and trophies: one drop object, the override's range and switch.
  auto singleDrop = [&]<typename Effect, typename Override>(const char* kind) {
    // The make lambda runs after singleDrop has returned, so it may use the fixture through this,
    // but not kind or any other local of singleDrop.
    cases.push_back({kind,
                     [&] {
                       auto* item = Item<ItemUnit>();
                       auto* e = Listed<Effect>(item);
                       // Starting at 2 to 4 items with CanDrop true makes the writes visible: the
                       // row sets neither count, yet both end at 1, and the switch ends false.
                       e->minCurrencyItems = 2;
                       e->maxCurrencyItems = 4;
                       e->CanDrop = true;
                       return item;
                     },
                     Make<Override>([](auto& o) {
                       o.CurrencyValue = {5.f, 9.f};
                       o.CanDrop = false;
                     }),
                     [](ItemUnit* i) {
                       auto* e = i->gameObject()->GetComponent<Effect>();
                       EXPECT_EQ(e->CurrencyValue, eng::Vector2(5.f, 9.f));
                       EXPECT_EQ(e->minCurrencyItems, 1);
                       EXPECT_EQ(e->maxCurrencyItems, 1);
                       EXPECT_FALSE(e->CanDrop);
                     }});
  };
  // The template arguments cannot be deduced from the name string, so the call operator is spelled
  // out to pass them.
  singleDrop.operator()<DropBPKeyEffect, DropBPKeyEffectOverride>("DropBPKeyEffectOverride");
  singleDrop.operator()<DropChallengeTokenEffect, DropChallengeTokenEffectOverride>("DropChallengeTokenEffectOverride");
  singleDrop.operator()<DropTrophyEffect, DropTrophyEffectOverride>("DropTrophyEffectOverride");
  cases.push_back({"DropCurrencyEffectOverride",
                   [&] {
                     auto* item = Item<ItemUnit>();
                     auto* e = Listed<DropCurrencyEffect>(item);
                     // Unlike the three kinds above, this one leaves the item counts alone, so 2
                     // and 3 must survive.
                     e->minCurrencyItems = 2;
                     e->maxCurrencyItems = 3;
                     return item;
                   },
                   Make<DropCurrencyEffectOverride>([](auto& o) { o.CurrencyValue = {7.f, 8.f}; }),
                   [](ItemUnit* i) {
                     auto* e = i->gameObject()->GetComponent<DropCurrencyEffect>();
                     EXPECT_EQ(e->CurrencyValue, eng::Vector2(7.f, 8.f));
                     EXPECT_EQ(e->minCurrencyItems, 2);  // the value range only
                     EXPECT_EQ(e->maxCurrencyItems, 3);
                   }});
  cases.push_back({"DropDiamondComponentOverride",
                   [&] {
                     auto* item = Item<CashTowerController>();
                     Listed<DropDiamondComponent>(item);
                     return item;
                   },
                   Make<DropDiamondComponentOverride>([](auto& o) {
                     o.CurrencyValue = {10.f, 20.f};
                     o.ID = 31;
                   }),
                   [](ItemUnit* i) {
                     auto* e = i->gameObject()->GetComponent<DropDiamondComponent>();
                     EXPECT_EQ(e->CurrencyValue, eng::Vector2(10.f, 20.f));
                     EXPECT_EQ(e->ID, 31);
                   }});
  // Shared by two rows, the gate and its subclass, so both must end with the same values from one
  // override object.
  auto fireGate = Make<FireGateOverride>([](auto& o) {
    o.Value = -3;
    o.Armor = 2;
    o.LeftOffset = -0.5f;
    o.RightOffset = 0.75f;
  });
  auto expectFireGate = [](ItemUnit* i) {
    auto* g = dynamic_cast<StatModifierGate*>(i);
    EXPECT_EQ(g->Data.Value, -3);
    EXPECT_EQ(g->Data.Armor, 2);
    ExpectOffsets(i, -0.5f, 0.75f);
  };
  cases.push_back({"FireGateOverride", [&] { return Item<StatModifierGate>(); }, fireGate, expectFireGate});
  cases.push_back({"FireGateOverride on a gate subclass", [&] { return Item<ArmouredGate>(); }, fireGate,
                   expectFireGate});
  cases.push_back({"GamePlayTutElementOverride",
                   [&] {
                     auto* item = Item<ItemUnit>();
                     // Starts as true so that the false written by the override can be told from a
                     // value nobody touched.
                     Listed<GamePlayTutElement>(item)->IsShowTut = true;
                     return item;
                   },
                   Make<GamePlayTutElementOverride>([](auto& o) { o.IsShowTut = false; }),
                   [](ItemUnit* i) { EXPECT_FALSE(i->gameObject()->GetComponent<GamePlayTutElement>()->IsShowTut); }});
  cases.push_back({"HealthComponentOverride",
                   [&] {
                     auto* item = Item<ItemUnit>();
                     // Current health goes from 40 to 7 along with the new maximum; if only the
                     // maximum were written, the item would hold more health than its limit.
                     Listed<HealthComponent>(item)->currentHp = 40;
                     return item;
                   },
                   Make<HealthComponentOverride>([](auto& o) { o.maxHp = 7; }),
                   [](ItemUnit* i) {
                     auto* h = i->gameObject()->GetComponent<HealthComponent>();
                     EXPECT_EQ(h->GetMaxHealth(), 7);
                     EXPECT_EQ(h->GetCurrentHealth(), 7);
                   }});
  cases.push_back({"SoldierBallOverride", [&] { return Item<SoldierBall>(); },
                   Make<SoldierBallOverride>([](auto& o) {
                     o.ChangeType = SoldierBallData::EChangeType::Upgrade;
                     o.Value = 3;
                     o.Level = 2;
                     o.LeftOffset = -2.f;
                     o.RightOffset = 2.f;
                   }),
                   [](ItemUnit* i) {
                     auto* b = dynamic_cast<SoldierBall*>(i);
                     EXPECT_EQ(b->Data.ChangeType, SoldierBallData::EChangeType::Upgrade);
                     EXPECT_EQ(b->Data.Value, 3);
                     EXPECT_EQ(b->Data.Level, 2);
                     ExpectOffsets(i, -2.f, 2.f);
                   }});
  cases.push_back({"SpeedBoardOverride (default value 2)", [&] { return Item<StatModifierBoard>(); },
                   std::make_shared<SpeedBoardOverride>(),
                   [](ItemUnit* i) { EXPECT_EQ(dynamic_cast<StatModifierBoard*>(i)->Data.Value, 2); }});
  cases.push_back({"SpinningTrapOverride", [&] { return Item<SpinningTrap>(); },
                   Make<SpinningTrapOverride>([](auto& o) {
                     o.LeftOffset = -3.f;
                     o.RightOffset = 1.f;
                   }),
                   [](ItemUnit* i) { ExpectOffsets(i, -3.f, 1.f); }});

  for (const auto& c : cases) {
    // Adds the row's kind to a failure message, which would otherwise give only the place of a
    // check that many rows share.
    SCOPED_TRACE(c.kind);
    ItemUnit* target = c.make();
    c.o->ApplyOverrides(target);
    c.expect(target);

    // A null item is ignored; an item of no target class is left as it was.
    c.o->ApplyOverrides(nullptr);
    // A plain ItemUnit with no listed components, so neither item overrides nor component
    // overrides find a target. The left offset of 0.25 would expose a wrong write, and the right
    // one stays at its default 0.
    auto* plain = Item<ItemUnit>("Plain");
    plain->LeftOffset = 0.25f;
    c.o->ApplyOverrides(plain);
    ExpectOffsets(plain, 0.25f, 0.f);
  }
}

// Gate and board both carry Data.Value, so an override matched by field rather than by class would
// put 9 on the gate.
TEST_F(OverrideApplyTest, SpeedBoardOverrideOnAGateChangesNothing) {
  auto* gate = Item<StatModifierGate>();
  gate->Data.Type = StatType::FireRate;
  gate->Data.Value = 4;
  gate->Data.Armor = 1;
  SpeedBoardOverride board;
  board.Value = 9;
  board.ApplyOverrides(gate);
  EXPECT_EQ(gate->Data.Type, StatType::FireRate);
  EXPECT_EQ(gate->Data.Value, 4);
  EXPECT_EQ(gate->Data.Armor, 1);
}

// The list holds, in order, an unset entry, a drop, a health, a second drop, a derived health and
// two tutorial elements. The currency and tutorial overrides stop at their first match; the health
// override goes on to all matches, derived classes included.
TEST_F(OverrideApplyTest, FirstKindsWriteOneComponentAndTheOthersWriteEvery) {
  auto* item = Item<ItemUnit>();
  item->_components.emplace_back();  // unset entries are skipped
  auto* firstDrop = Listed<DropCurrencyEffect>(item);
  auto* firstHealth = Listed<HealthComponent>(item);
  auto* secondDrop = Listed<DropCurrencyEffect>(item);
  auto* secondHealth = Listed<ShieldHealth>(item);
  auto* tutA = Listed<GamePlayTutElement>(item);
  auto* tutB = Listed<GamePlayTutElement>(item);
  // A component of the object that the list leaves out is not written.
  HealthComponent* unlisted = item->gameObject()->AddComponent<HealthComponent>();
  // A known range, so that an unwanted write of 50 and 60 would show.
  secondDrop->CurrencyValue = {1.f, 2.f};

  DropCurrencyEffectOverride drop;
  drop.CurrencyValue = {50.f, 60.f};
  drop.ApplyOverrides(item);
  HealthComponentOverride health;
  health.maxHp = 12;
  health.ApplyOverrides(item);
  GamePlayTutElementOverride tut;
  tut.IsShowTut = true;
  tut.ApplyOverrides(item);

  EXPECT_EQ(firstDrop->CurrencyValue, eng::Vector2(50.f, 60.f));
  EXPECT_EQ(secondDrop->CurrencyValue, eng::Vector2(1.f, 2.f));
  EXPECT_EQ(firstHealth->GetMaxHealth(), 12);
  EXPECT_EQ(secondHealth->GetMaxHealth(), 12);
  EXPECT_EQ(unlisted->GetMaxHealth(), 100);
  EXPECT_TRUE(tutA->IsShowTut);
  EXPECT_FALSE(tutB->IsShowTut);

  // A destroyed entry is skipped like an unset one: the next effect is now the first.
  eng::Object::DestroyImmediate(firstDrop);
  // The list was not edited, but firstDrop must not be read from here on. The search passes its
  // entry and writes 3 and 4 to secondDrop, which the first call had left alone.
  drop.CurrencyValue = {3.f, 4.f};
  drop.ApplyOverrides(item);
  EXPECT_EQ(secondDrop->CurrencyValue, eng::Vector2(3.f, 4.f));
}

// Makes the same writes with the switch off and on and expects the same result both times, so a
// false switch in a content file does not hold a value back.
TEST_F(OverrideApplyTest, TheSwitchIsNotConsulted) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Fresh targets in each pass, so a value left by the first cannot satisfy the second.
    auto* gate = Item<StatModifierGate>();
    FireGateOverride fire;
    fire.overrideValue = on;
    fire.Value = 6;
    fire.ApplyOverrides(gate);
    EXPECT_EQ(gate->Data.Value, 6);

    auto* item = Item<ItemUnit>();
    auto* health = Listed<HealthComponent>(item);
    HealthComponentOverride hp;
    hp.overrideMaxHp = on;
    // maxHp is not set, so 5 is the override's default; a new health component has 100, which
    // shows that the default was written.
    hp.ApplyOverrides(item);
    EXPECT_EQ(health->GetMaxHealth(), 5);
  }
}

}  // namespace
