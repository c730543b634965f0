/*
 * Runs a scrolling list's layout and visibility passes, and its jumps. Filling goes through
 * CalculateAnchoredPosition, where the axis's cursor gives positions and a total size, then
 * InitData, which re-reads the viewport and content position before UpdateVisible. Scroll events
 * reach only that second pass. The jumps derive a content position from an entry's stored place
 * and contentSize, so they need a finished layout. Content y grows as a vertical list scrolls
 * down, while content x goes negative as a horizontal one scrolls right.
 */
#include "ui/framework/placeholder/IFS_Data.h"

#include <algorithm>

#include "engine/core/GameObject.h"

IFS_Data::IFS_Data() = default;
IFS_Data::~IFS_Data() = default;

eng::RectTransform* IFS_Data::ContentRect() const { return scrollRect ? scrollRect->content.Get() : nullptr; }
eng::RectTransform* IFS_Data::ViewportRect() const { return scrollRect ? scrollRect->viewRect() : nullptr; }

// Rebuilds the test and the cursor when scrollType, a public field, has changed since the last
// build. Both passes call this first, so they work on the same axis.
void IFS_Data::EnsureStrategies() {
  if (builtAxis == scrollType && visibleTest && cursor) return;
  builtAxis = scrollType;
  visibleTest = IFS_VisibleFactory::Build(scrollType);
  cursor = IFS_CursorFactory::Build(scrollType);
}

void IFS_Data::Awake() { EnsureStrategies(); }

void IFS_Data::Start() {
  // Bound to this list's life: a scroll after it is gone calls nothing.
  if (scrollRect)
    scrollListener = scrollRect->onValueChanged.AddListener(this, [this](eng::Vector2 p) { OnScroll(p); });
}

void IFS_Data::OnDestroy() {
  if (scrollRect && scrollListener != 0) scrollRect->onValueChanged.RemoveListener(scrollListener);
  scrollListener = 0;
  // A refresh put off by OnScroll may still be pending here.
  CancelInvoke("InitData");
}

void IFS_Data::OnValidate() { ApplyAuthoringSettings(); }

void IFS_Data::ApplyAuthoringSettings() {
  if (!scrollRect) return;
  scrollRect->horizontal = scrollType == IFS_Axis::Horizontal;
  scrollRect->vertical = scrollType == IFS_Axis::Vertical;
  eng::RectTransform* content = ContentRect();
  if (content == nullptr) return;
  // Pivot and anchors sit on the edge where the list begins, so position zero means its head. A
  // value that is neither axis gets the horizontal layout, with both scroll directions off.
  if (scrollType == IFS_Axis::Vertical) {
    content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content->SetPivot({0.5f, 1.f});
  } else {
    content->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    content->SetPivot({0.f, 0.5f});
  }
  content->SetOffsetMin({0.f, 1.f});
  content->SetOffsetMax({0.f, 1.f});
  content->SetAnchoredPosition({0.f, 0.f});
}

// ---- filling

void IFS_Data::InitData(IFS_PlaceHolderList placeHolders) {
  // The argument is a copy, so clearing first cannot empty it even if the caller passed
  // PlaceHolders().
  ClearData();
  AddDataRange(placeHolders);
}

void IFS_Data::AddDataRange(const IFS_PlaceHolderList& placeHolders) {
  _placeHolders.insert(_placeHolders.end(), placeHolders.begin(), placeHolders.end());
  if (_placeHolders.empty()) return;
  CalculateAnchoredPosition();
  InitData();
}

void IFS_Data::ClearData() {
  for (auto& p : _placeHolders)
    if (p) p->ReleaseData();
  _placeHolders.clear();
  // These are raw pointers to the entries just dropped, so they have to go too.
  becameVisible.clear();
}

void IFS_Data::ReloadData() {
  if (_placeHolders.empty()) return;
  CalculateAnchoredPosition();
  InitData();
}

void IFS_Data::SetPadding(const Vector4D& value) {
  padding = value;
  ReloadData();
}

void IFS_Data::SetSpacing(eng::Vector2 value) {
  spacing = value;
  ReloadData();
}

// ---- passes

void IFS_Data::CalculateAnchoredPosition() {
  EnsureStrategies();
  SetupBaseData();
  UpdateContentSize(cursor->CalculateAnchoredPosition(_placeHolders, *this));
}

void IFS_Data::UpdateContentSize(eng::Vector2 size) {
  contentSize = size;
  if (eng::RectTransform* content = ContentRect()) content->SetSizeDelta(size);
}

void IFS_Data::SetupBaseData() {
  if (eng::RectTransform* content = ContentRect()) ContentAnchor = content->anchoredPosition();
  if (eng::RectTransform* view = ViewportRect()) {
    ViewportWidth = view->rect().width;
    ViewportHeight = view->rect().height;
  }
}

void IFS_Data::InitData() {
  try {
    SetupBaseData();
    UpdateVisible();
  } catch (...) {
    // A refresh that fails leaves the entries as far as it got; the next one starts over.
  }
}

// Judges entries by the stored viewport size and ContentAnchor, so SetupBaseData has to run before
// it, as InitData sees to.
void IFS_Data::UpdateVisible() {
  EnsureStrategies();
  if (!becameVisibleMade) {
    becameVisible.reserve(_placeHolders.size());
    becameVisibleMade = true;
  }
  becameVisible.clear();
  eng::Transform* content = ContentRect();
  // Entries that left give their elements back first, so the pool hands the same copies on.
  for (auto& p : _placeHolders) {
    if (!p || p->IsSpacer()) continue;
    p->SetVisible(visibleTest->IsVisible(*p, *this));
    // An entry whose state did not flip keeps its copy, or stays without one.
    if (!p->IsChangeState) continue;
    if (p->IsVisible)
      becameVisible.push_back(p.get());
    else
      p->UpdateData(content);
  }
  for (IFS_PlaceHolder* p : becameVisible) p->UpdateData(content);
}

void IFS_Data::OnScroll(eng::Vector2) {
  // With frameBreak at 2, events one and two each ask for a refresh in 0.3 seconds; event three
  // cancels what is pending, refreshes at once and restarts the count. The delayed calls cover a
  // scroll that stops before the count is full.
  if (scrollEventCount < frameBreak) {
    scrollEventCount += 1;
    Invoke("InitData", 0.3f);
    return;
  }
  CancelInvoke("InitData");
  scrollEventCount = 0;
  InitData();
}

// ---- moving the content

void IFS_Data::PushToHead() { SetContentAnchor({0.f, 0.f}); }

void IFS_Data::SetContentAnchor(eng::Vector2 value) {
  if (eng::RectTransform* content = ContentRect()) content->SetAnchoredPosition(value);
}

void IFS_Data::JumpToTop() {
  if (!scrollRect) return;
  const eng::Vector2 n = scrollRect->normalizedPosition();
  // Normalized y is 1 at the top, while normalized x is 0 at the left; the other component keeps
  // its value.
  scrollRect->SetNormalizedPosition(scrollType == IFS_Axis::Vertical ? eng::Vector2(n.x, 1.f) : eng::Vector2(0.f, n.y));
}

void IFS_Data::JumpToBottom() {
  if (!scrollRect) return;
  const eng::Vector2 n = scrollRect->normalizedPosition();
  scrollRect->SetNormalizedPosition(scrollType == IFS_Axis::Vertical ? eng::Vector2(n.x, 0.f) : eng::Vector2(1.f, n.y));
}

// Replaces only the component along the list's axis, so a jump leaves an offset across it alone.
eng::Vector2 IFS_Data::Jumped(eng::Vector2 result) const {
  eng::RectTransform* content = ContentRect();
  eng::Vector2 p = content != nullptr ? content->anchoredPosition() : eng::Vector2(0.f);
  if (scrollType == IFS_Axis::Vertical)
    p.y = result.y;
  else
    p.x = result.x;
  return p;
}

eng::Vector2 IFS_Data::GetPlaceholderTopAnchorPosition(const IFS_PlaceHolder* h) const {
  if (h == nullptr || !scrollRect) return {0.f, 0.f};
  if (scrollType == IFS_Axis::Vertical) {
    // This is the entry's top edge. With y -250, pivot 0.5 and height 100 it is -200, so the
    // content moves to y 200.
    const float t = h->AnchoredPosition.y + (1.f - h->Pivot.y) * h->ItemHeight;
    return Jumped({0.f, t > 0.f ? 0.f : std::min(contentSize.y, -t)});
  }
  const float l = h->AnchoredPosition.x - h->Pivot.x * h->ItemWidth;
  return Jumped({contentSize.x < l ? -contentSize.x : std::min(0.f, -l), 0.f});
}

eng::Vector2 IFS_Data::GetPlaceholderBottomAnchorPosition(const IFS_PlaceHolder* h) const {
  if (h == nullptr || !scrollRect) return {0.f, 0.f};
  if (scrollType == IFS_Axis::Vertical) {
    // Brings the entry's bottom edge to the viewport's bottom. An edge at -900 in a viewport 600
    // high gives 300; an edge within the first 600 gives a negative value, which becomes 0.
    const float b = -(h->AnchoredPosition.y - h->Pivot.y * h->ItemHeight) - ViewportHeight;
    return Jumped({0.f, b < 0.f ? 0.f : std::min(b, contentSize.y)});
  }
  const float r = h->AnchoredPosition.x + (1.f - h->Pivot.x) * h->ItemWidth - ViewportWidth;
  return Jumped({contentSize.x < r ? -contentSize.x : std::min(0.f, -r), 0.f});
}

eng::Vector2 IFS_Data::GetPlaceholderMiddleAnchorPosition(const IFS_PlaceHolder* h) const {
  if (h == nullptr || !scrollRect) return {0.f, 0.f};
  if (scrollType == IFS_Axis::Vertical) {
    const float t = h->AnchoredPosition.y + (1.f - h->Pivot.y) * h->ItemHeight;
    // A top edge at -800, height 100 and viewport height 600 give 800 + 50 - 300 = 550.
    const float m = -t + h->ItemHeight / 2.f - ViewportHeight / 2.f;
    return Jumped({0.f, m < 0.f ? 0.f : std::min(m, contentSize.y)});
  }
  const float m = (h->AnchoredPosition.x - h->Pivot.x * h->ItemWidth) + h->ItemWidth / 2.f - ViewportWidth / 2.f;
  return Jumped({contentSize.x < m ? -contentSize.x : std::min(0.f, -m), 0.f});
}

void IFS_Data::JumpToPlaceholderTop(const IFS_PlaceHolder* h) {
  // The getter answers (0, 0) for a null entry, which would send the list to its head, so the jump
  // stops here instead.
  if (h == nullptr || !scrollRect) return;
  SetContentAnchor(GetPlaceholderTopAnchorPosition(h));
}
void IFS_Data::JumpToPlaceholderBottom(const IFS_PlaceHolder* h) {
  if (h == nullptr || !scrollRect) return;
  SetContentAnchor(GetPlaceholderBottomAnchorPosition(h));
}
void IFS_Data::JumpToPlaceholderMiddle(const IFS_PlaceHolder* h) {
  if (h == nullptr || !scrollRect) return;
  SetContentAnchor(GetPlaceholderMiddleAnchorPosition(h));
}

// Spacers take up an index too. An index out of range yields null, which makes the jump do
// nothing.
const IFS_PlaceHolder* IFS_Data::At(int index) const {
  if (index < 0 || index >= static_cast<int>(_placeHolders.size())) return nullptr;
  return _placeHolders[static_cast<std::size_t>(index)].get();
}
void IFS_Data::JumpToTopElementIndex(int index) { JumpToPlaceholderTop(At(index)); }
void IFS_Data::JumpToBottomElementIndex(int index) { JumpToPlaceholderBottom(At(index)); }
void IFS_Data::JumpToMiddleElementIndex(int index) { JumpToPlaceholderMiddle(At(index)); }

eng::Vector2 IFS_Data::ValidateContentAnchor(eng::Vector2 v) const {
  if (scrollType == IFS_Axis::Vertical) {
    v.y = std::clamp(v.y, 0.f, std::max(0.f, contentSize.y));
  } else {
    if (v.x < -contentSize.x) v.x = -contentSize.x;
    if (v.x > 0.f) v.x = 0.f;
  }
  return v;
}
