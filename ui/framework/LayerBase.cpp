/*
 * Controls one layer through its canvas's sorting order and its canvas group. SetSortOrder saves
 * orders on sortOrderStack_, and CloseLayerAsync takes them off and hides the layer once no
 * positive order is left. SetSortOrder alone does not show a hidden layer; a show call has to go
 * with it.
 */
#include "ui/framework/LayerBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/UI_Utility.h"

void LayerBase::Fields(eng::FieldTable<LayerBase>& t) { ENG_FIELD_LIST(t, canvas, canvasGroup, keepPreActive); }

void LayerBase::AuthoringReset() {
  // A reference already set is kept; only an empty one is filled from this object.
  if (!canvas) canvas = GetComponent<eng::Canvas>();
  if (canvas) canvas->SetOverrideSorting(true);
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  if (canvasGroup) UI_Utility::SetActive(canvasGroup, false);
}

void LayerBase::AuthoringValidate() {
  if (!keepPreActive) gameObject()->SetActive(false);
}

void LayerBase::MakeVisible() {
  UI_Utility::SetActive(canvasGroup.operator->(), true);
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
}

void LayerBase::ShowLayerAsync() {
  MakeVisible();
  OnShowLayer.Invoke();
}

void LayerBase::ShowLayerWithoutEvent() { MakeVisible(); }

void LayerBase::HideLayerAsync() {
  UI_Utility::SetActive(canvasGroup.operator->(), false);
  OnHideLayer.Invoke();
}

void LayerBase::CloseLayerAsync(bool force) {
  if (force) sortOrderStack_.clear();
  // With 10 and 40 saved, a close drops 40 and puts the canvas back to 10, still shown. The next
  // close finds a single order, clears the stack and sets -10000, which hides the layer. An empty
  // stack goes the same way, so closing a closed layer raises OnHideLayer again.
  std::int32_t order = kClosedOrder;
  if (sortOrderStack_.size() >= 2) {
    sortOrderStack_.pop_back();
    order = sortOrderStack_.back();
  } else {
    sortOrderStack_.clear();
  }
  // Not saved: the order is either on the stack already or the closed one, which must not get
  // there.
  SetSortOrder(order, false);
  if (order <= 0) HideLayerAsync();
}

void LayerBase::SetSortOrder(std::int32_t order, bool save) {
  canvas->SetSortingOrder(order);
  if (!save) return;
  // Saved orders strictly rise. An equal or lower order still moves the canvas but adds no level
  // that would need its own close.
  if (!sortOrderStack_.empty() && sortOrderStack_.back() >= order) return;
  sortOrderStack_.push_back(order);
}

void LayerBase::RaiseSavedOrder(std::int32_t order) {
  // Replaces the top instead of pushing, so the number of closes stays the same: 10, 40 raised to
  // 910 becomes 10, 910.
  if (sortOrderStack_.empty())
    sortOrderStack_.push_back(order);
  else if (sortOrderStack_.back() < order)
    sortOrderStack_.back() = order;
  // Only ever lifts the canvas, so a highlighted layer stays at its higher order.
  if (canvas->sortingOrder() < sortOrderStack_.back()) canvas->SetSortingOrder(sortOrderStack_.back());
}

bool LayerBase::IsActive() const { return canvas->sortingOrder() > 0; }

void LayerBase::SetHighLight(bool highlight) {
  // The stack is left alone, so ending the highlight can return to the saved top. A layer with
  // nothing saved drops to -10000 and turns invisible, without OnHideLayer.
  std::int32_t target = highlight ? kHighLightOrder : (sortOrderStack_.empty() ? kClosedOrder : sortOrderStack_.back());
  canvas->SetSortingOrder(target);
  const bool above = canvas->sortingOrder() > 0;
  canvasGroup->SetInteractable(above);
  canvasGroup->SetBlocksRaycasts(above);
  canvasGroup->SetAlpha(above ? 1.f : 0.f);
}

std::vector<std::string> LayerBase::CheckTemplate(const eng::Template& t) {
  std::vector<std::string> problems;
  auto fail = [&](std::string what) { problems.push_back(t.source() + ": " + std::move(what)); };
  // An inactive root never wakes, so instantiating it only builds the tree for reading.
  eng::Ref<eng::GameObject> go = eng::Instantiate(t);
  if (!go) {
    fail("cannot be instantiated");
    return problems;
  }
  auto* layer = go->GetComponent<LayerBase>();
  if (layer == nullptr) {
    fail("the root has no layer component");
  } else {
    auto* ownCanvas = go->GetComponent<eng::Canvas>();
    auto* ownGroup = go->GetComponent<eng::CanvasGroup>();
    // Compared with the root's own component, because a reference to a child's canvas would also
    // be non-null.
    if (!layer->canvas || layer->canvas.Get() != ownCanvas) fail("canvas must be the root's own canvas");
    if (!layer->canvasGroup || layer->canvasGroup.Get() != ownGroup) fail("canvasGroup must be the root's own canvas group");
    // A missing canvas or group was already reported by the two checks above.
    if (ownCanvas && !ownCanvas->overrideSorting()) fail("the canvas must override sorting");
    if (ownGroup && (ownGroup->alpha() != 0.f || ownGroup->interactable() || ownGroup->blocksRaycasts()))
      fail("the canvas group must be stored hidden (alpha 0, not interactable, not blocking)");
    if (!layer->keepPreActive && go->activeSelf()) fail("the root must be stored inactive");
  }
  // The copy served only these checks and must not outlive them.
  eng::Object::DestroyImmediate(go.Get());
  return problems;
}
