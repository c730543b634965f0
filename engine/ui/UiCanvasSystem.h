#pragma once
// The UI's per-World state: dirty layout roots and graphics, and the canvases in draw
// order. Update() runs once per frame before drawing (a Render-phase hook): canvases are
// fitted to the screen, dirty layout roots rebuilt (outer ones first), rect-mask clipping
// refreshed and dirty graphics' vertices rebuilt. A renderer may call it again first; a
// second call with nothing dirty does nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

// Components that re-read canvas-group state when a group above them changes (selectables).
class ICanvasGroupListener {
 public:
  virtual ~ICanvasGroupListener() = default;
  virtual void OnCanvasGroupChanged() = 0;
};

// One sorting unit: a root canvas or a nested canvas that overrides sorting, with the
// graphics it draws in draw order (nested non-overriding canvases included).
struct CanvasBatch {
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
};

class UiCanvasSystem : public WorldService {
 public:
  explicit UiCanvasSystem(World& world);
  ~UiCanvasSystem() override;
  static UiCanvasSystem* Current();

  void Update();
  bool rebuildingLayout() const { return rebuildingLayout_; }

  void MarkLayoutRoot(RectTransform* root);
  void MarkGraphicDirty(Graphic* g);
  // Something that changes draw order or membership (hierarchy, canvas settings, enabling).
  void MarkOrderDirty() { orderDirty_ = true; }
  void NotifyGroupsChanged(GameObject* under);
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

  // Sorting units bottom to top; recomputed when the order is dirty.
  const std::vector<CanvasBatch>& DrawOrder();
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
  long layoutRebuilds = 0;

 private:
  void FitCanvases();
  void RebuildLayouts();
  void RebuildOrder();
  void UpdateClipping();

  World& world_;
  World::HookId hook_ = 0;
  std::vector<Ref<RectTransform>> dirtyLayouts_;
  std::vector<Ref<Graphic>> dirtyGraphics_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasBatch> order_;
  std::vector<Ref<Graphic>> drawn_;
  std::vector<Graphic*> clipped_;
  RectTransform* currentRoot_ = nullptr;
  bool orderDirty_ = true;
  bool rebuildingLayout_ = false;
  int fittedRevision_ = -1;
};

}  // namespace eng
