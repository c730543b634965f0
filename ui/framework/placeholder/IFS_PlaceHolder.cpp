/*
 * Takes an entry's measurements from its template once, then borrows and returns its pooled copy.
 * SetVisible records whether the state flipped and UpdateData acts on the state it left, so they
 * run in that order.
 */
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

#include "engine/core/GameObject.h"
#include "framework/core/PoolHolder.h"

IFS_PlaceHolder::IFS_PlaceHolder(IFS_Element* element, std::any data) : BaseElement(element), Data(std::move(data)) {
  if (element == nullptr) return;
  eng::RectTransform* rt = element->RectTransform();
  BaseRectTransform = rt;
  if (rt == nullptr) return;
  IsStretchHeight = IFS_Element::IsStretchHeight(rt);
  IsStretchWidth = IFS_Element::IsStretchWidth(rt);
  ItemHeight = rt->rect().height;
  ItemWidth = rt->rect().width;
  Pivot = rt->pivot();
  RootAnchoredPosition = rt->anchoredPosition();
  ObjectKey = PoolHolder::GetKey(element);
}

// Does not call ReleaseData; the owner does that first, as IFS_Data::ClearData does.
IFS_PlaceHolder::~IFS_PlaceHolder() = default;

void IFS_PlaceHolder::SetPositionData(eng::Vector2 anchor, const Vector4D& margin) {
  // A corner at (10, -20) with size 100 by 40 and pivot (0.5, 0.5) gives (60, -40).
  AnchoredPosition = {anchor.x + Pivot.x * ItemWidth, anchor.y + (Pivot.y - 1.f) * ItemHeight};
  margin_ = margin;
}

void IFS_PlaceHolder::SetVisible(bool visible) {
  // Compared before IsVisible is overwritten; a second call with the same value clears the flag.
  IsChangeState = visible != IsVisible;
  IsVisible = visible;
}

void IFS_PlaceHolder::UpdateData(eng::Transform* parent) {
  if (!IsVisible) {
    ReleaseData();
    return;
  }
  if (!BaseElement) return;
  PoolHolder* pool = PoolHolder::Instance();
  if (pool == nullptr) return;
  ReleaseData();  // never two copies for one entry
  eng::Component* copy = pool->Get(BaseElement.Get(), parent, eng::Vector3(0.f), eng::Quaternion(1.f, 0.f, 0.f, 0.f), ObjectKey);
  boundElement = dynamic_cast<IFS_Element*>(copy);
  if (boundElement) boundElement->SetupData(AnchoredPosition, margin_, Data);
}

void IFS_PlaceHolder::ReleaseData() {
  if (!boundElement) return;
  IFS_Element* element = boundElement.Get();
  // Cleared before the pool call, so a repeated release finds nothing to give back.
  boundElement = nullptr;
  if (PoolHolder* pool = PoolHolder::Instance()) pool->Release(element, ObjectKey);
}
