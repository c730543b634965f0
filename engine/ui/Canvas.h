#pragma once
// The root of drawn UI. Screen-space overlay canvases cover the screen and their world
// coordinates are screen pixels (bottom-left origin, y up); screen-space camera canvases
// sit on a plane in front of a camera and fill its view; world-space canvases are placed
// like any object. A nested canvas draws as part of its parent unless it overrides sorting:
// then it sorts by its own sorting layer and order among the root canvases.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENG_ENUM_TABLE(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// Named sorting layers in draw order. "Default" and "Top" always exist, "Top" last, so
// something on it (the input blocker) draws and takes touches above any sorting order
// on the layers below.
class SortingLayer {
 public:
  // Adds a layer just below "Top" (or returns the existing one's value).
  static int Add(const std::string& name);
  // The layer's place in draw order; unknown names read as "Default".
  static int ValueOf(const std::string& name);
  static bool Exists(const std::string& name);
  static std::vector<std::string> Names();
  static constexpr const char* kDefault = "Default";
  static constexpr const char* kTop = "Top";
};

class Canvas : public Component, public IRectDimensionsListener, public IRectHierarchyListener {
 public:
  Canvas();
  ~Canvas() override;
  bool WantsUpdate() const override { return false; }

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  // The camera of a screen-space camera canvas (the main camera when unset) and, for a
  // world canvas, the camera events are cast from.
  Ref<Camera> worldCamera;
  float planeDistance = 100.f;

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  std::int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingLayerValue() const { return SortingLayer::ValueOf(sortingLayerName_); }

  // Pixels per canvas unit (set by a CanvasScaler; 1 without one).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  float referencePixelsPerUnit = 100.f;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sorting this one draws under: itself when root or overriding, else
  // the parent canvas's.
  Canvas* sortingCanvas() const;
  // The canvas above this one, if any.
  Canvas* parentCanvas() const;
  // The camera events are cast from (null for overlays).
  const Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Enclosing enabled canvas of a node (itself included); null outside canvases.
  static Canvas* Of(const GameObject* go);
  // Moves whenever a canvas is enabled, disabled, destroyed or re-parented: with the World's
  // objects version it tells a cached Of() answer still holds.
  static std::uint64_t Revision();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override {}
  void OnTransformParentChanged() override;

  static void Fields(FieldTable<Canvas>& t);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  bool overrideSorting_ = false;
  std::int32_t sortingOrder_ = 0;
  std::string sortingLayerName_ = SortingLayer::kDefault;
  float scaleFactor_ = 1.f;
};

}  // namespace eng
