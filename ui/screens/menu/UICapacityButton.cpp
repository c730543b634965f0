/*
 * Sells capacity upgrades and animates items flying to the capacity bar. Two records are kept in
 * step: the player's saved CapacityData and the run's EvolutionVariable. OnInit copies the save
 * into the run variable; a purchase changes the run variable first and then hands the result to
 * DataManager. UpdateButtonState draws from both and caches the era's table and the run variable,
 * which OnButtonClicked then uses, so a refresh has to come before a click can buy. The flight is
 * separate from buying: each item gets its own tween, and PoseAt turns the tween's progress into a
 * position and scale.
 */
#include "ui/screens/menu/UICapacityButton.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/framework/ImageSlider.h"

void UICapacityButton::Fields(eng::FieldTable<UICapacityButton>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, levelTxt, priceTxt, cashIcon, dimImage, buttonClickEffect, _animator, flyToCapacityBarEffectTemplate,
                 capacitySlider, capacityTxt, upgradeSfx, notEnoughSfx, itemCount, spreadRadius, minSpreadRadius, duration,
                 dropDuration, spawnDuration, dropDistance, delayBetweenItems, scaleStart, scaleEnd);
}

void UICapacityButton::Awake() {
  upgradeAnimHash = eng::Animator::StringToHash("anim_upgrade_card_Capacity");
  UpgradeButtonBase::Awake();
}

void UICapacityButton::OnInit() {
  if (auto& player = DataManager::PlayerData; player && !player->CapacityData)
    player->CapacityData = std::make_shared<CapacityData>();
  // The copy has to come before the refresh: the slider reads its points from the run variable,
  // and the refresh broadcasts that variable's Capacity.
  SyncFromPlayerData();
  UpdateButtonState();
}

void UICapacityButton::SyncFromPlayerData() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto& player = DataManager::PlayerData;
  if (!holder || !holder->GamePlayVariable || !holder->GamePlayVariable->EvolutionVariable || !player || !player->CapacityData)
    return;
  holder->GamePlayVariable->EvolutionVariable->Capacity = player->CapacityData->Capacity;
  holder->GamePlayVariable->EvolutionVariable->ProgressPoint = player->CapacityData->Progress;
}

void UICapacityButton::UpdateButtonState() {
  ConfigHolder* holder = ConfigHolder::Instance();
  evolutionConfig = holder ? holder->GetCurrentEvolutionConfig() : nullptr;
  evolutionVariable = holder && holder->GamePlayVariable ? holder->GamePlayVariable->EvolutionVariable : nullptr;
  // Only these two texts and the two data objects are required; the other widgets are optional.
  // Leaving here dims the button and skips the UpgradeCapacity event.
  if (!levelTxt || !priceTxt || !evolutionConfig || !evolutionVariable) {
    SetDim(dimImage.Get(), true);
    return;
  }
  const auto& player = DataManager::PlayerData;
  const CapacityData saved = player && player->CapacityData ? *player->CapacityData : CapacityData{};
  const int rows = static_cast<int>(evolutionConfig->LevelUpgrades.size());
  // Level moves through the table's rows while Capacity grows only when enough points are
  // gathered, so the two differ. With 5 rows, Levels 0 to 4 still offer a purchase and Level 5
  // shows the maximum.
  if (saved.Level < rows) {
    Show(cashIcon.Get(), true);
    const std::optional<LevelUpgrade> row = evolutionConfig->GetLevelUpgrade(saved.Level);
    if (capacitySlider)
      capacitySlider->SetValue(static_cast<float>(evolutionVariable->ProgressPoint),
                               static_cast<float>(evolutionConfig->GetPointsRequiredForLevel(saved.Capacity + 1)));
    levelTxt->SetText(fmt::format("Lv.{0}", saved.Level));
    if (capacityTxt)
      capacityTxt->SetText(saved.Capacity == rows ? TextUtility::GetI2("max") : std::to_string(saved.Capacity + 1));
    const std::int32_t price = row ? row->Price.Cash : 0;
    priceTxt->SetText(FormatCash(price));
    SetDim(dimImage.Get(), Cash() < price);
  } else {
    priceTxt->SetText(TextUtility::GetI2("ui_maxlevel"));
    levelTxt->SetText(fmt::format("Lv.{0}", saved.Level));
    if (capacityTxt) capacityTxt->SetText(TextUtility::GetI2("max"));
    SetDim(dimImage.Get(), true);
    Show(cashIcon.Get(), false);
    if (capacitySlider) capacitySlider->SetProgress(1.f);
  }
  // Sent on every configured refresh, at the maximum level too, so listeners also get the value on
  // initialisation and not just after a purchase.
  GameEventBus::UpgradeCapacity.Invoke(evolutionVariable->Capacity);
}

void UICapacityButton::OnButtonClicked() {
  UpgradePurchase step;
  step.configured = evolutionConfig && evolutionVariable;
  step.notEnoughSfx = notEnoughSfx;
  step.source = "Capacity_MainMenu";
  std::optional<LevelUpgrade> row;
  if (step.configured) {
    const auto& player = DataManager::PlayerData;
    const std::int32_t level = player && player->CapacityData ? player->CapacityData->Level : 0;
    step.atMaximum = level >= static_cast<int>(evolutionConfig->LevelUpgrades.size());
    row = evolutionConfig->GetLevelUpgrade(level);
    if (row) step.price = row->Price.Cash;
    // The level is captured by value, so the report names the level being bought, counted from the
    // one held before the purchase: at Level 0 it sends 1.
    step.reportBefore = [level](std::int32_t price) { UserBehaviorTracker::SendItemUpgradeTracking("Capacity", level + 1, price); };
  }
  // The local row is captured by reference, so this callback is valid only while OnButtonClicked
  // is running; Run has to finish with it before returning.
  step.apply = [this, &row](std::int32_t) {
    // The points gathered toward the next level; one purchase raises the capacity by one
    // level at most, and points beyond the requirement are dropped.
    EvolutionVariable& v = *evolutionVariable;
    const std::int32_t capacity = v.Capacity;
    v.ProgressPoint += row->Points;
    const int required = evolutionConfig->GetPointsRequiredForLevel(capacity + 1);
    // With 8 points held, a row worth 5 and a requirement of 10, the sum 13 raises Capacity by one
    // and resets progress to 0. With a requirement of 20, the 13 points are kept. A requirement of
    // zero or less never raises the capacity.
    if (required > 0 && v.ProgressPoint >= required) {
      v.Capacity = capacity + 1;
      v.ProgressPoint = 0;
    }
    DataManager::UpdateCapacityData(v.Capacity, v.ProgressPoint);
    PlayState(_animator.Get(), upgradeAnimHash);
    PlayParticles(buttonClickEffect.Get());
    PlaySfx(upgradeSfx);
  };
  if (step.Run(UpgradePurchase::Cash()) == UpgradePurchase::Result::Bought) UpdateButtonState();
}

// Splits progress in proportion to the three durations. The defaults total 1.15, so the item grows
// in place until p is about 0.13, drops until about 0.30, then flies. At p = 0.5 the flight is
// about 28% done and the scale is about 1.06, on its way from 1.2 to 0.7. Since p is already
// eased, these bounds divide eased progress and not elapsed time.
UICapacityButton::FlightPose UICapacityButton::PoseAt(float p, const eng::Vector3& spawn, const eng::Vector3& drop,
                                                      const eng::Vector3& target) const {
  const float total = spawnDuration + dropDuration + duration;
  const float a = spawnDuration / total;
  const float b = (spawnDuration + dropDuration) / total;
  FlightPose pose;
  if (p < a) {
    pose.scale = scaleStart * std::clamp(p / a, 0.f, 1.f);
    pose.position = spawn;
  } else if (p < b) {
    const float k = std::clamp((p - a) / (b - a), 0.f, 1.f);
    pose.position = spawn;
    pose.position.y = spawn.y + (drop.y - spawn.y) * k;
    pose.scale = scaleStart;
  } else {
    const float q = std::clamp((p - b) / (1.f - b), 0.f, 1.f);
    pose.position = drop + (target - drop) * q;
    pose.scale = scaleStart + (scaleEnd - scaleStart) * q;
  }
  return pose;
}

void UICapacityButton::DoFlyToCapacityBarEffect() {
  eng::RectTransform* item0 = flyToCapacityBarEffectTemplate.Get();
  if (item0 == nullptr || !GameEventBus::GetCapacityBarPosition) return;
  const float total = spawnDuration + dropDuration + duration;
  const eng::Vector3 origin = transform()->position();
  // Shared by all items of this flight: each arrival asks for the bar's position again and writes
  // it here, so items still in the air steer to where the bar is now.
  auto target = std::make_shared<eng::Vector3>(GameEventBus::GetCapacityBarPosition.Ask());
  for (int i = 0; i < itemCount; ++i) {
    auto* item = Pools::PoolExtensions::Spawn(static_cast<const eng::Transform*>(item0), origin, std::nullopt, transform());
    auto* rect = dynamic_cast<eng::RectTransform*>(item);
    // A spawned object without a RectTransform cannot fly, so it goes straight back to the pool.
    if (rect == nullptr) {
      if (item) Pools::PoolExtensions::Despawn(item);
      continue;
    }
    eng::Vector2 dir = eng::Random::insideUnitCircle();
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A near-zero random vector has no usable direction; the zero vector used instead avoids
    // dividing by it and starts the item at the button's centre.
    dir = length > 1e-5f ? dir / length : eng::Vector2(0.f, 0.f);
    const float radius = eng::Random::Range(minSpreadRadius, spreadRadius);
    const eng::Vector3 spawn = origin + eng::Vector3(dir.x * radius, dir.y * radius, 0.f);
    const eng::Vector3 drop = spawn - eng::Vector3(0.f, dropDistance, 0.f);
    rect->SetPosition(spawn);
    // Keeps an item invisible while it waits for its turn; with the defaults the tenth item waits
    // 0.45 seconds.
    rect->SetLocalScale(eng::Vector3(0.f));
    eng::Ref<eng::RectTransform> handle(rect);
    eng::Ref<UICapacityButton> self(this);
    eng::Tween::FromTo<float>(rect, 0.f, 1.f, total,
                              [handle, self, spawn, drop, target](float p) {
                                eng::RectTransform* r = handle.Get();
                                UICapacityButton* button = self.Get();
                                if (!r || !button) return;
                                const FlightPose pose = button->PoseAt(p, spawn, drop, *target);
                                r->SetPosition(pose.position);
                                r->SetLocalScale(eng::Vector3(pose.scale));
                              })
        .SetDelay(static_cast<float>(i) * delayBetweenItems)
        .SetEase(eng::Ease::InOutQuad)
        .OnComplete([handle, target, first = i == 0] {
          if (first) GameEventBus::UpdateCapacityBar.Invoke();
          *target = GameEventBus::GetCapacityBarPosition.Ask();
          if (eng::RectTransform* r = handle.Get()) Pools::PoolExtensions::Despawn(r);
        });
  }
}
