#pragma once
// Base of every screen and popup. A layer has its own canvas (its sort order places it among
// the layers) and its own canvas group (whether it is seen and takes input). It keeps a
// stack of the sort orders the layer manager gave it, so that a layer shown by two stacked
// groups falls back to the lower group's order when the upper one closes.
//
// Derived screens override InitData, ShowLayerAsync, HideLayerAsync and CloseLayerAsync,
// calling the base first. A layer that takes data also implements the receiver interface of
// that data (LayerDataReceiver.h), through which the catalogue hands it over.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/BusEvent.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Template;
}  // namespace eng

class LayerBase : public eng::Component {
 public:
  static constexpr std::int32_t kClosedOrder = -10000;
  static constexpr std::int32_t kHighLightOrder = 32767;
  // The in-run settings draws at this order at least, above the run's own screens.
  static constexpr std::int32_t kInGameSettingOrder = 910;

  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // The template's object stays active while it is edited.
  bool keepPreActive = false;

  BusEvent<> OnShowLayer;
  BusEvent<> OnHideLayer;

  bool WantsUpdate() const override { return false; }

  // Authoring: fills the canvas and canvas group from the object, switches the canvas's
  // sorting override on and hides the group. Run by the template tools, never in the game.
  virtual void AuthoringReset();
  // Authoring: stores the template's object inactive unless keepPreActive.
  virtual void AuthoringValidate();

  virtual void InitData() {}
  virtual void ShowLayerAsync();
  virtual void HideLayerAsync();
  // Takes one level off the stack, or (force) closes completely at -10000.
  virtual void CloseLayerAsync(bool force);
  virtual void SetSortOrder(std::int32_t order, bool save);
  // Raises the saved top order (the one this show added) to `order` when it is lower, and
  // the canvas with it: later groups then sort above it and its close still hides it.
  void RaiseSavedOrder(std::int32_t order);

  // The top of the saved orders, 0 when none (not the canvas's current order).
  std::int32_t GetSortingOrder() const { return sortOrderStack_.empty() ? 0 : sortOrderStack_.back(); }
  // Shows the layer again without raising OnShowLayer (the manager's re-show after a
  // full-screen group closes). Layers that act on being seen override it too.
  virtual void ShowLayerWithoutEvent();
  // The canvas order is above 0 (true while hidden, too).
  bool IsActive() const;
  // Above everything (32767), or back to the saved top (-10000 when none).
  void SetHighLight(bool highlight);

  const std::vector<std::int32_t>& sortOrderStack() const { return sortOrderStack_; }
  // Keeps the lowest `keep` saved orders (those of the groups still stacked), so levels of
  // groups that went away without closing this layer do not linger and lift later groups.
  void TrimSortOrders(std::size_t keep) {
    if (sortOrderStack_.size() > keep) sortOrderStack_.resize(keep);
  }

  // What a layer template must look like: a LayerBase on its root with the root's canvas
  // (sorting override on) and canvas group (hidden) set, stored inactive unless
  // keepPreActive. Empty when the template passes.
  static std::vector<std::string> CheckTemplate(const eng::Template& t);

  static void Fields(eng::FieldTable<LayerBase>& t);

 private:
  void MakeVisible();
  std::vector<std::int32_t> sortOrderStack_;
};
