/*
 * Places one element copy and passes the entry's payload to a loader component. Awake settles
 * which component that is, and SetupData uses it each time the element is handed an entry. The
 * stretch tests compare anchors: a direction whose minimum and maximum differ is stretched with
 * the parent.
 */
#include "ui/framework/placeholder/IFS_Element.h"

#include <cmath>

#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"

namespace {
bool Approximately(float a, float b) { return std::abs(a - b) < 1e-5f; }

IDataLoader* FirstLoaderOn(const eng::GameObject* go) {
  for (eng::Component* c : go->GetComponents<eng::Component>())
    if (auto* l = dynamic_cast<IDataLoader*>(c)) return l;
  return nullptr;
}
// Searches depth first: a child's whole subtree comes before its next sibling.
IDataLoader* FirstLoaderBelow(const eng::GameObject* go) {
  for (int i = 0; i < go->transform()->childCount(); ++i) {
    const eng::GameObject* child = go->transform()->GetChild(i)->gameObject();
    if (IDataLoader* l = FirstLoaderOn(child)) return l;
    if (IDataLoader* l = FirstLoaderBelow(child)) return l;
  }
  return nullptr;
}
}  // namespace

bool IFS_Element::IsStretchWidth(const eng::RectTransform* rt) {
  return rt != nullptr && !Approximately(rt->anchorMin().x, rt->anchorMax().x);
}
bool IFS_Element::IsStretchHeight(const eng::RectTransform* rt) {
  return rt != nullptr && !Approximately(rt->anchorMin().y, rt->anchorMax().y);
}

IDataLoader* IFS_Element::DataLoaderPF() const { return dataLoader ? dynamic_cast<IDataLoader*>(dataLoader.Get()) : nullptr; }

eng::RectTransform* IFS_Element::RectTransform() const {
  return dynamic_cast<eng::RectTransform*>(gameObject()->transform());
}

void IFS_Element::Awake() {
  ValidateNumberFixed();
  // An assigned component that is an IDataLoader is kept. Otherwise the search result replaces it,
  // even when that is null.
  if (DataLoaderPF() != nullptr) return;
  IDataLoader* found = FirstLoaderOn(gameObject());
  if (found == nullptr) found = FirstLoaderBelow(gameObject());
  dataLoader = dynamic_cast<eng::Component*>(found);
}

void IFS_Element::ValidateNumberFixed() {
  const eng::RectTransform* rt = RectTransform();
  if (IsStretchWidth(rt) || IsStretchHeight(rt)) numberFixed = 1;
}

void IFS_Element::SetupData(eng::Vector2 anchoredPosition, const Vector4D&, const std::any& data) {
  eng::RectTransform* rt = RectTransform();
  if (rt == nullptr) return;
  rt->SetAnchoredPosition(anchoredPosition);
  // Comes after the anchored position because it partly overrides it: the stretched direction is
  // pinned to local zero.
  if (IsStretchWidth(rt)) {
    eng::Vector3 p = rt->localPosition();
    p.x = 0.f;
    rt->SetLocalPosition(p);
  } else if (IsStretchHeight(rt)) {
    eng::Vector3 p = rt->localPosition();
    p.y = 0.f;
    rt->SetLocalPosition(p);
  }
  // Placement is already done, so an entry with no payload still stands in its place.
  if (!data.has_value()) return;
  IDataLoader* loader = DataLoaderPF();
  if (loader == nullptr) return;
  // Not awaited: the element shows at once and fills in as the load ends.
  (void)eng::StartTask(dataLoader.Get(), loader->SetupData(data));
}
