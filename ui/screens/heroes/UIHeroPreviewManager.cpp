/*
 * Keeps one pooled hero model on stage and swaps it when another hero is asked for. Requests come
 * directly from the hero screens or over the event bus, and both ways end in ShowHeroPreview,
 * which compares the id with currentHeroId to choose between a new spawn and a replayed effect.
 * The bus also brings the backdrop sprite and the upgrade colour. Handlers added in Awake are
 * removed in OnDestroy.
 */
#include "ui/screens/heroes/UIHeroPreviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"
#include "gameplay/map/TemplateLibrary.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/heroes/UIPetPreviewManager.h"

void UIHeroPreviewManager::Fields(eng::FieldTable<UIHeroPreviewManager>& t) {
  ENG_FIELD_LIST(t, previewContainer, backgroundRenderer, upgradeVFX);
}

void UIHeroPreviewManager::Awake() {
  MonoSingleton::Awake();
  GameEventBus::OnHeroCardClicked.Add(this, &UIHeroPreviewManager::ShowHeroPreviewWithEffect);
  GameEventBus::ChangeHeroShopBackGround.Add(this, &UIHeroPreviewManager::ChangeHeroShopBackGround);
  GameEventBus::OnUpgradeHeroSuccess.Add(this, &UIHeroPreviewManager::HandleUpgradeHeroSuccess);
}

void UIHeroPreviewManager::Start() { ShowHeroPreview(0, false); }

void UIHeroPreviewManager::OnDestroy() {
  GameEventBus::OnHeroCardClicked.Remove(this, &UIHeroPreviewManager::ShowHeroPreviewWithEffect);
  GameEventBus::ChangeHeroShopBackGround.Remove(this, &UIHeroPreviewManager::ChangeHeroShopBackGround);
  GameEventBus::OnUpgradeHeroSuccess.Remove(this, &UIHeroPreviewManager::HandleUpgradeHeroSuccess);
}

void UIHeroPreviewManager::ShowHeroPreview(std::int32_t heroId, bool playEffect) {
  if (UIPetPreviewManager* pets = UIPetPreviewManager::Existing()) pets->ShowLight(false);
  if (heroId != currentHeroId) {
    currentHeroId = heroId;
    if (!HeroShopRules::Heroes()) return;
    const HeroBasicInfo* hero = HeroShopRules::Hero(heroId);
    // The old model goes before the new hero is checked, so a hero without a prefab leaves the
    // stage empty instead of showing the previous one.
    ClearPreview();
    if (!hero || !hero->HeroPreviewPrefab.IsSet()) return;
    TemplateLibrary* library = TemplateLibrary::Instance();
    PoolManager* pool = PoolManager::Instance();
    eng::GameObject* source = library ? library->GetObject(hero->HeroPreviewPrefab.Address) : nullptr;
    eng::GameObject* spawned = source && pool ? pool->Get(source) : nullptr;
    HeroPreviewController* preview = spawned ? spawned->GetComponent<HeroPreviewController>() : nullptr;
    if (!preview) {
      // The object came from the pool, so it is switched off here, not destroyed.
      if (spawned) spawned->SetActive(false);
      return;
    }
    eng::Transform* t = spawned->transform();
    t->SetParent(previewContainer.Get(), false);
    // A pooled instance may still carry the pose of its last use, so position, rotation and scale
    // are all reset under the container.
    t->SetLocalPosition({0.f, 0.f, 0.f});
    t->SetLocalRotation(eng::kIdentityRotation);
    t->SetLocalScale({1.f, 1.f, 1.f});
    currentPreview = preview;
  } else if (!currentPreview) {
    // Same hero again, but its earlier request produced no model, so there is nothing to play an
    // effect on.
    return;
  }
  if (playEffect) {
    if (HeroPreviewController* p = currentPreview.Get()) p->PlayInteractionEffect();
  }
}

void UIHeroPreviewManager::ShowHeroPreviewWithEffect(std::int32_t heroId) {
  // Stops an upgrade effect still showing for the hero being left from running over the newly
  // tapped one.
  if (upgradeVFX) upgradeVFX->gameObject()->SetActive(false);
  ShowHeroPreview(heroId, true);
}

void UIHeroPreviewManager::ChangeHeroShopBackGround(eng::Sprite* sprite) {
  eng::Renderer* r = backgroundRenderer.Get();
  if (!r || !sprite || !sprite->texture()) return;
  // The material receives the sprite's texture alone; a rectangle the sprite may use within it is
  // not passed on.
  if (auto m = r->material()) m->SetMainTexture(std::make_shared<eng::Texture2D>(sprite->texture()));
}

void UIHeroPreviewManager::HandleUpgradeHeroSuccess(eng::Vector4 color) {
  VFX_SyncParticleColor* vfx = upgradeVFX.Get();
  if (!vfx) return;
  // The vector's x, y, z and w become the colour's four components in that order, set before the
  // effect is switched on and played.
  vfx->SyncColorDirectly(eng::Color(color.x, color.y, color.z, color.w));
  vfx->gameObject()->SetActive(true);
  vfx->PlayEffect(0);
}

// Leaves currentHeroId alone, because ShowHeroPreview has already stored the new id when it calls
// this.
void UIHeroPreviewManager::ClearPreview() {
  if (HeroPreviewController* p = currentPreview.Get()) p->gameObject()->SetActive(false);
  currentPreview = {};
}

void UIHeroPreviewManager::Clear() {
  ClearPreview();
  // No hero has id -1, so the next request spawns afresh even for the hero shown last.
  currentHeroId = -1;
}
