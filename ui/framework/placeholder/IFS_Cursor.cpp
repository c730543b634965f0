/*
 * Flows the entries of a list into rows or columns and works out how long the content becomes.
 * Begin filters the entries and resets the pass state; the axis method then walks them, placing
 * each one from the line's start point and its place in the line, and looks at the next entry to
 * decide whether the line goes on. The cursor point stays at the start of the current line while
 * place counts along it. Vertical positions run downwards as negative y. The horizontal class
 * mirrors the vertical one with the axes exchanged.
 */
#include "ui/framework/placeholder/IFS_Cursor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

namespace {
const IFS_Element* TemplateOf(const IFS_PlaceHolder& e) { return e.BaseElement.Get(); }
bool IsFixedOne(const IFS_PlaceHolder& e) {
  const IFS_Element* t = TemplateOf(e);
  return t != nullptr && t->ElementType() == IFS_ElementType::Fixed && t->NumberFixed() == 1;
}
// How many entries like `e` fit in a line of `room` with `gap` between them. No pitch at
// all (zero size and zero gap) counts one per line.
int FitInLine(const IFS_PlaceHolder& e, float room, float gap, float size) {
  const float pitch = gap + size;
  // The caller has already added one gap to the room, because n entries have only n - 1 gaps. With
  // room 930, size 200 and gap 10, 930 / 210 gives 4.
  int n = pitch > 0.f ? static_cast<int>(std::floor(room / pitch)) : 1;
  const IFS_Element* t = TemplateOf(e);
  // A fixed count is an upper limit, not a promise: 3 fixed where 4 fit gives 3, but 6 fixed still
  // gives 4.
  if (t != nullptr && t->ElementType() == IFS_ElementType::Fixed) n = std::min(t->NumberFixed(), n);
  return n;
}
// The cast is unchecked, so call this only after IsSpacer has returned true.
float SpacingOf(const IFS_PlaceHolder& e) { return static_cast<const IFS_PlaceSpace&>(e).Spacing; }
}  // namespace

// The owner is null until Begin has run, so the measuring methods that read these settings need a
// pass to have started.
const Vector4D& IFS_CursorBase::Padding() const { return owner->Padding(); }
eng::Vector2 IFS_CursorBase::Spacing() const { return owner->Spacing(); }

void IFS_CursorBase::Begin(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData) {
  owner = &scrollData;
  entries.clear();
  entries.reserve(placeHolders.size());
  int dropped = 0;
  for (const auto& p : placeHolders) {
    if (!p) continue;
    // Compares with the last entry kept, not the last one seen: two spacers with a dropped entry
    // between them still count as doubled. The walk relies on this, as it reads the entry after a
    // spacer as a real one.
    const bool misplacedSpacer = p->IsSpacer() && (entries.empty() || entries.back()->IsSpacer());
    if (misplacedSpacer || (!p->IsSpacer() && !p->HasTemplate())) {
      dropped += 1;
      continue;
    }
    // Borrowed pointers: they stay valid only while the caller's list keeps its entries alive.
    entries.push_back(p.get());
  }
  if (dropped > 0 && !warned) {
    warned = true;  // once per list: a list is rebuilt by every reload
    eng::Log::Error(
        "Placeholder list '{}': {} entries left out of the layout (an entry without a template, a spacer first "
        "or two spacers in a row)",
        scrollData.gameObject() ? scrollData.gameObject()->name() : std::string(), dropped);
  }
  if (dropped > 0) {
    // The condition is a negated string literal and so is false: with assertions enabled the
    // program stops here, otherwise the pass goes on with the remaining entries.
    assert(!"a placeholder list needs a template on every entry and no leading or doubled spacer");
  }
  cursor = {0.f, 0.f};
  place = 1;
  extent = 0.f;
}

// ---- vertical: rows, top to bottom

float IFS_CursorVertical::ViewPortWidth() const { return owner->ViewportWidth; }

int IFS_CursorVertical::MaxItemPerRow(const IFS_PlaceHolder& e) const {
  if (e.IsStretchWidth) return 1;
  // The larger side padding is taken twice because the row is centred. Viewport 1000, paddings 20
  // and 40, gap 10: room is 10 + 1000 - 80 = 930.
  const float room = Spacing().x + ViewPortWidth() - 2.f * static_cast<float>(std::max(Padding().left, Padding().right));
  return FitInLine(e, room, Spacing().x, e.ItemWidth);
}

float IFS_CursorVertical::RowWidth(const IFS_PlaceHolder& e) const {
  const int n = MaxItemPerRow(e);
  const float w = e.IsStretchWidth
                      ? e.ItemWidth + (ViewPortWidth() - static_cast<float>(Padding().left + Padding().right))
                      : e.ItemWidth;
  // Four entries of 200 with gap 10 give 800 + 30 = 830, so in a viewport of 1000 the row starts
  // at x = 85.
  return w * static_cast<float>(n) + Spacing().x * static_cast<float>(n - 1);
}

eng::Vector2 IFS_CursorVertical::CalculateNewAnchor(bool stretched, const IFS_PlaceHolder& e, eng::Vector2 at,
                                                    int placeInLine) const {
  float w = e.ItemWidth;
  float x = at.x;
  if (stretched) {
    // A stretched entry ignores the cursor's x. Its offset is half the padding difference, plus
    // its pivot share and the template's own offset: paddings 20 and 40 alone shift it by -10.
    x = static_cast<float>(Padding().left - Padding().right) / 2.f + std::abs(e.ItemWidth) * e.Pivot.x +
        e.RootAnchoredPosition.x;
    // For a stretched entry, ItemWidth is added to the padded viewport width, so a negative value
    // makes it narrower.
    w = e.ItemWidth + ViewPortWidth() - static_cast<float>(Padding().left + Padding().right);
  }
  // Places count from 1, so the first entry sits on the start point; from x = 85 with pitch 210,
  // the third lands at 505.
  return {x + (w + Spacing().x) * static_cast<float>(placeInLine - 1), at.y};
}

void IFS_CursorVertical::InitNewRow(const IFS_PlaceHolder& d, const IFS_PlaceHolder& e) {
  if (e.IsSpacer()) {
    // Only y moves before a spacer; the spacer's own step in the walk sets x and place for the row
    // after it.
    cursor.y -= Spacing().y + d.ItemHeight;
    return;
  }
  // The new row is centred by the entry that opens it, while the step down uses the height of the
  // entry just placed.
  cursor.x = (ViewPortWidth() - RowWidth(e)) / 2.f;
  cursor.y -= Spacing().y + d.ItemHeight;
  place = 1;
}

void IFS_CursorVertical::TryInitNewRow(const IFS_PlaceHolder& d, const IFS_PlaceHolder& e) {
  if (e.IsSpacer()) {
    cursor.y -= Spacing().y + d.ItemHeight;
    return;
  }
  if (!d.HasTemplate()) return;
  // Whether the row has room is judged by the entry just placed, not by the next one.
  if (!d.IsStretchWidth && !IsFixedOne(d) && place < MaxItemPerRow(d)) {
    place += 1;
    return;
  }
  InitNewRow(d, e);
}

eng::Vector2 IFS_CursorVertical::CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& data) {
  Begin(placeHolders, data);
  return CalculateAnchoredPositionVertical();
}

// Begin must have run first, since this reads the owner and the filtered entries.
eng::Vector2 IFS_CursorVertical::CalculateAnchoredPositionVertical() {
  if (entries.empty()) return owner->ContentSize();
  cursor.y = -static_cast<float>(Padding().top);
  place = 1;
  cursor.x = (ViewPortWidth() - RowWidth(*entries.front())) / 2.f;
  extent = 0.f;
  const float bottom = static_cast<float>(Padding().bottom);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    IFS_PlaceHolder& e = *entries[i];
    const bool last = i + 1 == entries.size();
    if (!e.IsSpacer()) {
      e.SetPositionData(CalculateNewAnchor(e.IsStretchWidth, e, cursor, place), Padding());
      // Each bottom edge can only raise the extent. Top 10, height 100, gap 10, bottom 20: the
      // first row gives 130, the second 120 + 100 + 20 = 240.
      extent = std::max(extent, std::abs(cursor.y) + e.ItemHeight + bottom);
      if (last) continue;
      const IFS_PlaceHolder& next = *entries[i + 1];
      if (e.IsStretchWidth || next.IsStretchWidth)
        InitNewRow(e, next);
      else
        TryInitNewRow(e, next);
    } else if (last) {
      // No entry follows to carry the gap into the extent, so a trailing spacer adds its own size:
      // 240 becomes 270 for a spacer of 30.
      extent += SpacingOf(e);
      break;
    } else {
      place = 1;
      cursor.x = (ViewPortWidth() - RowWidth(*entries[i + 1])) / 2.f;
      // The row above has already added its height and one gap, so a spacer of 30 with gap 10
      // separates the rows by 10 + 30 + 10 = 50.
      cursor.y -= Spacing().y + SpacingOf(e);
      extent += SpacingOf(e);
    }
  }
  // Only the height is computed; the width is handed back unchanged.
  return {owner->ContentSize().x, extent};
}

// ---- horizontal: columns, left to right

float IFS_CursorHorizontal::ViewPortHeight() const { return owner->ViewportHeight; }

int IFS_CursorHorizontal::MaxItemPerColumn(const IFS_PlaceHolder& e) const {
  if (e.IsStretchHeight) return 1;
  // One gap is added here too, and the larger of top and bottom padding counts twice.
  const float room = Spacing().y + ViewPortHeight() - 2.f * static_cast<float>(std::max(Padding().top, Padding().bottom));
  return FitInLine(e, room, Spacing().y, e.ItemHeight);
}

float IFS_CursorHorizontal::ColumnHeight(const IFS_PlaceHolder& e) const {
  const int n = MaxItemPerColumn(e);
  const float h = e.IsStretchHeight
                      ? e.ItemHeight + (ViewPortHeight() - static_cast<float>(Padding().top + Padding().bottom))
                      : e.ItemHeight;
  return h * static_cast<float>(n) + Spacing().y * static_cast<float>(n - 1);
}

eng::Vector2 IFS_CursorHorizontal::CalculateNewAnchor(bool stretched, const IFS_PlaceHolder& e, eng::Vector2 at,
                                                      int placeInLine) const {
  float h = e.ItemHeight;
  float y = at.y;
  if (stretched) {
    // Bottom minus top, because y grows upwards: top 30 and bottom 10 move the entry by -10.
    y = static_cast<float>(Padding().bottom - Padding().top) / 2.f + std::abs(e.ItemHeight) * e.Pivot.y +
        e.RootAnchoredPosition.y;
    h = e.ItemHeight + ViewPortHeight() - static_cast<float>(Padding().top + Padding().bottom);
  }
  // Later places go down, hence the minus: from y = -50 with height 100 and gap 10, the third sits
  // at -270.
  return {at.x, y - (h + Spacing().y) * static_cast<float>(placeInLine - 1)};
}

void IFS_CursorHorizontal::InitNewColumn(const IFS_PlaceHolder& d, const IFS_PlaceHolder& e) {
  if (e.IsSpacer()) {
    cursor.x += Spacing().x + d.ItemWidth;
    return;
  }
  // The free height is halved and negated, so the column starts below the top edge by that amount.
  cursor.y = -(ViewPortHeight() - ColumnHeight(e)) / 2.f;
  cursor.x += Spacing().x + d.ItemWidth;
  place = 1;
}

void IFS_CursorHorizontal::TryInitNewCol(const IFS_PlaceHolder& d, const IFS_PlaceHolder& e) {
  if (e.IsSpacer()) {
    cursor.x += Spacing().x + d.ItemWidth;
    return;
  }
  if (!d.HasTemplate()) return;
  // The width flag, as the vertical cursor reads it: a template stretched across a
  // horizontal list closes its column.
  if (!d.IsStretchWidth && !IsFixedOne(d) && place < MaxItemPerColumn(d)) {
    place += 1;
    return;
  }
  InitNewColumn(d, e);
}

eng::Vector2 IFS_CursorHorizontal::CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& data) {
  Begin(placeHolders, data);
  return CalculateAnchoredPositionHorizontal();
}

eng::Vector2 IFS_CursorHorizontal::CalculateAnchoredPositionHorizontal() {
  if (entries.empty()) return owner->ContentSize();
  cursor.x = static_cast<float>(Padding().left);
  place = 1;
  cursor.y = -(ViewPortHeight() - ColumnHeight(*entries.front())) / 2.f;
  extent = 0.f;
  const float right = static_cast<float>(Padding().right);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    IFS_PlaceHolder& e = *entries[i];
    const bool last = i + 1 == entries.size();
    if (!e.IsSpacer()) {
      e.SetPositionData(CalculateNewAnchor(e.IsStretchHeight, e, cursor, place), Padding());
      extent = std::max(extent, std::abs(cursor.x) + e.ItemWidth + right);
      if (last) continue;
      const IFS_PlaceHolder& next = *entries[i + 1];
      if (e.IsStretchHeight || next.IsStretchHeight)
        InitNewColumn(e, next);
      else
        TryInitNewCol(e, next);
    } else if (last) {
      extent += SpacingOf(e);
      break;
    } else {
      place = 1;
      // The column before has already moved x past its own width, so only the gap and the spacer
      // are added.
      cursor.x += Spacing().x + SpacingOf(e);
      cursor.y = -(ViewPortHeight() - ColumnHeight(*entries[i + 1])) / 2.f;
      extent += SpacingOf(e);
    }
  }
  return {extent, owner->ContentSize().y};
}

eng::Vector2 IifsCursorDefault::CalculateAnchoredPosition(const IFS_PlaceHolderList&, IFS_Data& data) {
  return data.ContentSize();
}

// The caller owns the cursor and never gets null, as an unknown axis yields the default one.
// Keeping the cursor between passes also keeps its record of having logged.
std::unique_ptr<IIFS_Cursor> IFS_CursorFactory::Build(int axis) {
  if (axis == IFS_Axis::Vertical) return std::make_unique<IFS_CursorVertical>();
  if (axis == IFS_Axis::Horizontal) return std::make_unique<IFS_CursorHorizontal>();
  return std::make_unique<IifsCursorDefault>();
}
