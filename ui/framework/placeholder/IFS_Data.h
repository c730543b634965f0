#pragma once
// A long list of entries of mixed sizes on a scroll rect, where only the entries inside the
// viewport have a scene object. Each entry is a light placeholder; a layout pass (the
// axis's cursor) places them all once, a visibility pass lends pooled element copies to
// the entries in view and takes them back from those that left. Scroll events refresh the
// visibility, two of every three of them after a short delay.
//
// A screen builds the placeholders, calls InitData, then optionally one jump; later
// ReloadData or InitData again when the data changes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/framework/placeholder/IFS_Cursor.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"
#include "ui/framework/placeholder/IFS_Types.h"
#include "ui/framework/placeholder/IFS_Visible.h"

class ScrollSnap;

class IFS_Data : public eng::Component {
 public:
  // ---- settings
  eng::Ref<eng::ScrollRect> scrollRect;
  int scrollType = IFS_Axis::Horizontal;
  Vector4D padding;
  eng::Vector2 spacing{0.f, 0.f};
  int frameBreak = 2;
  int TestIndex = 0;

  // ---- refreshed before each pass
  float ViewportWidth = 0.f;
  float ViewportHeight = 0.f;
  eng::Vector2 ContentAnchor{0.f, 0.f};

  IFS_Data();
  ~IFS_Data() override;

  int ScrollType() const { return scrollType; }
  eng::Vector2 Spacing() const { return spacing; }
  const Vector4D& Padding() const { return padding; }
  eng::RectTransform* ContentRect() const;
  eng::RectTransform* ViewportRect() const;
  eng::Vector2 ContentSize() const { return contentSize; }
  void SetContentSize(eng::Vector2 size) { contentSize = size; }
  const IFS_PlaceHolderList& PlaceHolders() const { return _placeHolders; }

  // ---- filling
  void InitData(IFS_PlaceHolderList placeHolders);
  void AddDataRange(const IFS_PlaceHolderList& placeHolders);
  void ClearData();
  void ReloadData();
  void SetPadding(const Vector4D& value);
  void SetSpacing(eng::Vector2 value);

  // ---- passes
  void CalculateAnchoredPosition();
  // The visibility refresh (also the deferred call's name); a failure inside is dropped and
  // the next refresh starts again from the entries' states.
  void InitData();
  void SetupBaseData();
  void UpdateVisible();
  void UpdateContentSize(eng::Vector2 size);

  // ---- moving the content; none of these refreshes by itself: the scroll rect's
  // value-changed event that follows the move does
  void PushToHead();
  void SetContentAnchor(eng::Vector2 value);
  void JumpToTop();
  void JumpToBottom();
  void JumpToPlaceholderTop(const IFS_PlaceHolder* holder);
  void JumpToPlaceholderBottom(const IFS_PlaceHolder* holder);
  void JumpToPlaceholderMiddle(const IFS_PlaceHolder* holder);
  eng::Vector2 GetPlaceholderTopAnchorPosition(const IFS_PlaceHolder* holder) const;
  eng::Vector2 GetPlaceholderBottomAnchorPosition(const IFS_PlaceHolder* holder) const;
  eng::Vector2 GetPlaceholderMiddleAnchorPosition(const IFS_PlaceHolder* holder) const;
  void JumpToTopElementIndex(int index);
  void JumpToBottomElementIndex(int index);
  void JumpToMiddleElementIndex(int index);
  void JumpToElementTopTest() { JumpToTopElementIndex(TestIndex); }
  void JumpToElementBottomTest() { JumpToBottomElementIndex(TestIndex); }
  void JumpToElementMiddleTest() { JumpToMiddleElementIndex(TestIndex); }
  eng::Vector2 ValidateContentAnchor(eng::Vector2 value) const;

  // What authoring sets on the scroll rect and content for the list's axis (the template
  // loader runs it when the list loads).
  void ApplyAuthoringSettings();

  void Awake() override;
  void Start() override;
  void OnValidate() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  static void Fields(eng::FieldTable<IFS_Data>& t) {
    ENG_FIELD_LIST(t, scrollRect, scrollType, padding, spacing, frameBreak, TestIndex);
  }

 private:
  friend class ScrollSnap;  // reads the scroll rect and the entries
  void OnScroll(eng::Vector2 position);
  const IFS_PlaceHolder* At(int index) const;
  eng::Vector2 Jumped(eng::Vector2 result) const;
  void EnsureStrategies();
  int builtAxis = -1000;

  IFS_PlaceHolderList _placeHolders;
  std::vector<IFS_PlaceHolder*> becameVisible;
  bool becameVisibleMade = false;
  eng::Vector2 contentSize{0.f, 0.f};
  std::unique_ptr<IIFS_Visible> visibleTest;
  std::unique_ptr<IIFS_Cursor> cursor;
  int scrollEventCount = 0;
  eng::UIEvent<eng::Vector2>::Handle scrollListener = 0;
};
