/*
 * Switches a canvas's own sorting on and off by event, so an element can rise to order 3000 and
 * drop back without moving in the hierarchy.
 */
#include "ui/screens/heroes/HighLightElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/shell/GameEventBus.h"

void HighLightElement::Awake() {
  if (!elementCanvas) elementCanvas = gameObject()->GetComponent<eng::Canvas>();
  if (!elementCanvas) elementCanvas = gameObject()->AddComponent<eng::Canvas>().Get();
  if (eng::Canvas* c = elementCanvas.Get()) {
    c->SetOverrideSorting(false);
    c->SetSortingOrder(kHighLightOrder);
  }
  GameEventBus::HighLightElement.Add(this, &HighLightElement::OnHighLight);
}

void HighLightElement::OnDestroy() { GameEventBus::HighLightElement.Remove(this, &HighLightElement::OnHighLight); }

void HighLightElement::OnHighLight(HighLightElementType which, bool on) {
  eng::Canvas* c = elementCanvas.Get();
  if (!c) return;
  // An event for another type leaves the override as it was, so elements of two types can be
  // lifted at once.
  if (which == type) c->SetOverrideSorting(on);
  c->SetSortingOrder(kHighLightOrder);
}
