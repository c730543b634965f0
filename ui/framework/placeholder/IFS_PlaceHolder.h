#pragma once
// One entry of a placeholder list: the element template it shows, its payload, the
// template's size and pivot read when the entry is made, and the place the layout pass
// gave it. Only a visible entry borrows an element copy from the keyed pool.
#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "ui/framework/placeholder/IFS_Element.h"
#include "ui/framework/placeholder/IFS_Types.h"

class IFS_PlaceHolder {
 public:
  IFS_PlaceHolder(IFS_Element* element, std::any data);
  virtual ~IFS_PlaceHolder();
  IFS_PlaceHolder(const IFS_PlaceHolder&) = delete;
  IFS_PlaceHolder& operator=(const IFS_PlaceHolder&) = delete;

  virtual bool IsSpacer() const { return false; }

  eng::Ref<IFS_Element> BaseElement;
  eng::Ref<eng::RectTransform> BaseRectTransform;
  std::any Data;
  float ItemWidth = 0.f;
  float ItemHeight = 0.f;
  eng::Vector2 Pivot{0.5f, 0.5f};
  eng::Vector2 RootAnchoredPosition{0.f, 0.f};
  bool IsStretchWidth = false;
  bool IsStretchHeight = false;
  std::string ObjectKey;
  eng::Vector2 AnchoredPosition{0.f, 0.f};
  bool IsVisible = false;
  bool IsChangeState = false;

  IFS_Element* BoundElement() const { return boundElement.Get(); }
  bool HasTemplate() const { return static_cast<bool>(BaseRectTransform); }

  // `anchor` is the entry's top-left corner in the content (x right, y up); the entry's
  // position is where its template's pivot falls. The margin is not used.
  void SetPositionData(eng::Vector2 anchor, const Vector4D& margin);
  void SetVisible(bool visible);
  // Visible: borrows a copy under `parent` and sets it up. Hidden: gives it back.
  void UpdateData(eng::Transform* parent);
  void ReleaseData();

 private:
  eng::Ref<IFS_Element> boundElement;
  Vector4D margin_;
};

// A gap in the list; it has no template and is never bound.
class IFS_PlaceSpace : public IFS_PlaceHolder {
 public:
  explicit IFS_PlaceSpace(float spacing) : IFS_PlaceHolder(nullptr, std::any()), Spacing(spacing) {}
  bool IsSpacer() const override { return true; }
  float Spacing = 0.f;
};
