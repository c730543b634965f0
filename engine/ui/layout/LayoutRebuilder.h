#pragma once
// Marks layout roots dirty and rebuilds them. A change climbs from the rectangle that
// changed to the outermost enclosing layout group (the layout root); the registry rebuilds
// each dirty root once per frame before drawing, so no frame rebuilds the whole tree.
namespace eng {

class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Runs both passes on `rect`'s subtree now (the layout root or any rectangle).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The two passes over one root (the registry calls it).
  static void Rebuild(RectTransform* root);
  // Root rebuilds done since the World started (tests read it to see nothing extra ran).
  static long RebuildCount();
};

}  // namespace eng
