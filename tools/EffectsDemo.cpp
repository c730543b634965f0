/*
 * Builds a small scene in code and replays combat effects in it for as long as it runs. Build
 * makes the camera, the road and the props, then hands their components to one EffectsDemoDriver,
 * whose Update keeps two clocks: the short one hits the crate and fires the strike, the long one
 * plays the ghost's death and shatters the shards. The beam is set up once and the driver does not
 * touch it.
 */
#include "tools/EffectsDemo.h"

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/components/EffectComponent.h"
#include "gameplay/effects/DeathScaleEffect.h"
#include "gameplay/effects/HitKnockbackEffect.h"
#include "gameplay/effects/HitScaleEffect.h"
#include "gameplay/effects/MeshDissolveEffect.h"
#include "gameplay/effects/ShatteredMeshEffect.h"
#include "gameplay/effects/VFX_LineRendererEffect.h"
#include "gameplay/effects/VFX_ScaleEffect.h"
#include "gameplay/looks/LookKit.h"

using namespace eng;

namespace {

// Replays the demo's effects on a fixed beat.
class EffectsDemoDriver : public Component {
 public:
  // Build fills these in after the component is added. Each is checked for null before use, so a
  // missing prop skips its own effect and leaves the others running.
  Ref<EffectComponent> crate;
  Ref<EffectComponent> ghost;
  Ref<VFX_ScaleEffect> strike;
  Ref<Transform> shardRoot;

  void Update() override {
    clock_ += Time::deltaTime();
    hitClock_ += Time::deltaTime();
    if (hitClock_ >= 0.6f) {
      // The clock restarts from zero and drops any overshoot, so a long frame gives one hit, not a
      // burst of them.
      hitClock_ = 0.f;
      if (EffectComponent* c = crate.Get()) c->PlayEffect(EffectType::Hit, c->CachePosition(), kIdentityRotation, nullptr, 0.f, nullptr);
      if (VFX_ScaleEffect* s = strike.Get()) s->Strike(Vector3(-5, 0.5f, 6), Vector3(5, 0.5f, 12), nullptr);
    }
    if (clock_ >= 4.f) {
      clock_ = 0.f;
      Cycle();
    }
  }

 private:
  void Cycle() {
    if (EffectComponent* g = ghost.Get()) {
      // Ends what is left of the last round before the death effect starts again.
      g->Cancel();
      g->PlayEffect(EffectType::Die, g->CachePosition(), kIdentityRotation, nullptr, 0.f, nullptr);
    }
    Transform* root = shardRoot.Get();
    if (root == nullptr) return;
    // A shatter happens once per module: a new one each round, the shards put back first.
    shatter_ = std::make_unique<ShatteredMeshEffect>();
    // The floor height and the renderers are set before Initialize, and Apply comes last.
    shatter_->floorY = 0.f;
    for (int i = 0; i < root->childCount(); ++i) {
      Transform* shard = root->GetChild(i);
      // Lays the shards out three to a row, 0.5 apart: shard 5 has column 2 and row 1, so it goes
      // to x 0.5, y 2.0. Rotation and scale are reset too, since the last shatter may have changed
      // them.
      shard->SetLocalPosition(Vector3(static_cast<float>(i % 3) * 0.5f - 0.5f, 1.5f + static_cast<float>(i / 3) * 0.5f, 0.f));
      shard->SetLocalRotation(kIdentityRotation);
      shard->SetLocalScale(Vector3(0.45f));
      shatter_->renderers.emplace_back(shard->gameObject()->GetComponent<MeshRenderer>());
    }
    shatter_->Initialize(root);
    shatter_->Apply();
  }
  // Starts at 3.5 so that the first round comes after half a second; later ones are 4 seconds
  // apart.
  float clock_ = 3.5f;
  float hitClock_ = 0.f;
  // Held as a member so the module outlives Cycle; the next round's module replaces it.
  std::unique_ptr<ShatteredMeshEffect> shatter_;
};

}  // namespace

void EffectsDemo::Register() {
  SceneManager::RegisterScene("effects_demo", [](Scene&) { Build(); });
}

void EffectsDemo::Build() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55.f;
  cam->backgroundColor = Color(0.55f, 0.75f, 0.95f);
  camGo->transform()->SetPosition({0.f, 9.f, -6.f});
  camGo->transform()->LookAt(Vector3(0.f, 0.f, 8.f));
  LookKit::Road(14.f, 60.f)->transform()->SetPosition({0, 0, -10});

  // A crate that tilts and squashes on every hit.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition({-3, 0, 8});
  LookKit::Part(crate, "Body", Primitives::Box(), LookKit::Solid(Color(0.7f, 0.45f, 0.2f)), {0, 0.75f, 0}, Vector3(0.f),
                Vector3(1.5f));
  EffectComponent* crateFx = crate->AddComponent<EffectComponent>();
  Effect hit;
  hit.effects = {std::make_shared<HitKnockbackEffect>(), std::make_shared<HitScaleEffect>()};
  // The cast is unchecked and goes by position, so HitScaleEffect must stay second in the list
  // above.
  std::static_pointer_cast<HitScaleEffect>(hit.effects[1])->punchStrength = 0.15f;
  crateFx->effects.insert(EffectType::Hit, hit);
  crateFx->Initialize();

  // A tower that pops and shrinks, dissolving, every round.
  GameObject* ghost = GameObject::Create("Ghost");
  ghost->transform()->SetPosition({3, 0, 8});
  LookKit::Part(ghost, "Body", Primitives::Cylinder(0.6f, 2.f), LookKit::Solid(Color(0.4f, 0.6f, 0.95f), "Dovaleth/Dissolve"),
                {0, 1, 0});
  EffectComponent* ghostFx = ghost->AddComponent<EffectComponent>();
  Effect die;
  auto dissolve = std::make_shared<MeshDissolveEffect>();
  dissolve->duration = 0.3f;
  die.effects = {std::make_shared<DeathScaleEffect>(), dissolve};
  ghostFx->effects.insert(EffectType::Die, die);

  // Shards that burst off forward and bounce.
  GameObject* shards = GameObject::Create("Shards");
  shards->transform()->SetPosition({0, 0, 4});
  // All nine start on the same spot; the driver's first Cycle spreads them into the grid.
  for (int i = 0; i < 9; ++i)
    LookKit::Part(shards, "Shard", Primitives::Box(), LookKit::Solid(Color(0.85f, 0.25f, 0.25f)), Vector3(0.f));

  // A beam whose texture scrolls, and a strike that stretches across the road.
  GameObject* beamGo = GameObject::Create("Beam");
  LineRenderer* line = beamGo->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.3f;
  line->textureMode = LineTextureMode::Tile;
  line->SetSharedMaterial(LookKit::Solid(Color(0.5f, 0.9f, 1.f), "Dovaleth/Line"));
  // The texture goes onto the line's shared material, so the material has to be set first.
  line->sharedMaterial()->SetMainTexture(LookKit::RoadTexture());
  VFX_LineRendererEffect* beam = beamGo->AddComponent<VFX_LineRendererEffect>();
  beam->line = line;
  beam->Awake();
  beam->SetSourceAndTarget(Vector3(-5, 2.5f, 14), Vector3(5, 2.5f, 14));

  GameObject* strikeGo = GameObject::Create("Strike");
  // A blade of length 1 centred at z 0.5 has its object's origin at one end, so scaling the object
  // along z stretches it away from that end.
  LookKit::Part(strikeGo, "Blade", Primitives::Box(Vector3(0.2f, 0.2f, 1.f)), LookKit::Solid(Color(1.f, 0.9f, 0.3f), "Dovaleth/Unlit"),
                {0, 0, 0.5f});
  VFX_ScaleEffect* strike = strikeGo->AddComponent<VFX_ScaleEffect>();
  strike->speed = 30.f;

  EffectsDemoDriver* driver = GameObject::Create("Driver")->AddComponent<EffectsDemoDriver>();
  driver->crate = crateFx;
  driver->ghost = ghostFx;
  driver->strike = strike;
  driver->shardRoot = shards->transform();
}
