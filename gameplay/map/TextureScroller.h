/*
 * An engine component whose Start picks the material and whose Update advances the offset while
 * scrolling is switched on. The speed and direction setters only change fields that the next
 * update reads, so the texture carries on from its current offset without a jump.
 */
#pragma once
// Scrolls a material's texture every frame (moving belts, flowing roads). It scrolls a private
// copy of the material unless told to share, and frees that copy with itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/map/ScrollDirection.h"

class TextureScroller : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> targetRenderer;
  float scrollSpeed = 1.f;
  ::ScrollDirection direction = ::ScrollDirection::Up;
  std::string texturePropertyName = "_MainTex";
  bool autoGetMaterial = true;
  // Read at setup to choose the copy and again at cleanup to decide whether to drop it, so it must
  // keep its value in between.
  bool createMaterialInstance = true;
  eng::Vector2 offset{0.f, 0.f};
  bool isScrolling = true;

  // Null until SetupMaterial finds a renderer; left out of the field list because it is found at
  // run time.
  std::shared_ptr<eng::Material> material;

  static void Fields(eng::FieldTable<TextureScroller>& t) {
    ENG_FIELD_LIST(t, targetRenderer, scrollSpeed, direction, texturePropertyName, autoGetMaterial,
                   createMaterialInstance, offset, isScrolling);
  }

  void Start() override { SetupMaterial(); }
  void Update() override {
    if (isScrolling) ScrollTexture();
  }
  void OnDestroy() override { CleanupMaterial(); }

  void SetupMaterial();
  void ScrollTexture();
  void CleanupMaterial();
  void SetScrollSpeed(float speed) { scrollSpeed = speed; }
  void SetDirection(::ScrollDirection newDirection) { direction = newDirection; }
  void SetScrolling(bool enabled) { isScrolling = enabled; }
  void ResetOffset();
  void SyncWithWorldSpeed(float worldSpeed, float multiplier, bool reverse);
  eng::Vector2 GetScrollVector() const;
};
