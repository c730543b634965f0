/*
 * Applies numbered sets of layout sizes to one layout element, and records new sets from it.
 * SetupState copies a stored set onto the element; Reset and SaveCurrentState go the other way
 * through Capture. All three reach the element through Element, which fills the reference on first
 * need.
 */
#include "ui/framework/LayoutElementStateHandle.h"

#include "engine/core/GameObject.h"

eng::LayoutElement* LayoutElementStateHandle::Element() {
  if (!layoutElement) layoutElement = gameObject()->GetComponent<eng::LayoutElement>();
  return layoutElement.Get();
}

LayoutElementStateData LayoutElementStateHandle::Capture(const eng::LayoutElement& e, int index) {
  // The values are matched to the struct's fields by position, so the order here must follow
  // LayoutElementStateData, Index first.
  return LayoutElementStateData{index,           e.minWidth(),      e.minHeight(),      e.preferredWidth(),
                                e.preferredHeight(), e.flexibleWidth(), e.flexibleHeight(), e.layoutPriority()};
}

void LayoutElementStateHandle::SetupState(int stateIndex) {
  const LayoutElementStateData* s = FindState(stateDatas, stateIndex);
  // An unknown number leaves the element as it is.
  if (s == nullptr) return;
  eng::LayoutElement* e = Element();
  if (e == nullptr) return;
  e->SetMinWidth(s->minWidth);
  e->SetMinHeight(s->minHeight);
  e->SetPreferredWidth(s->preferredWidth);
  e->SetPreferredHeight(s->preferredHeight);
  e->SetFlexibleWidth(s->flexibleWidth);
  e->SetFlexibleHeight(s->flexibleHeight);
  e->SetLayoutPriority(s->layoutPriority);
}

void LayoutElementStateHandle::Reset() {
  eng::LayoutElement* e = Element();
  stateDatas.clear();
  stateDatas.push_back(e ? Capture(*e, 0) : LayoutElementStateData{});
}

void LayoutElementStateHandle::SaveCurrentState() {
  eng::LayoutElement* e = Element();
  if (e == nullptr) return;
  stateDatas.push_back(Capture(*e, NextIndex(stateDatas)));
}
