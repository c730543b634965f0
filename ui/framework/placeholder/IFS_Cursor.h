#pragma once
// The layout pass of a placeholder list: a cursor walks the entries once, in order, and
// flows them into lines (rows of a vertical list, columns of a horizontal one). Each line is
// centred across the list as if it were full, holds what fits (or what a fixed count
// allows) and closes before and after a stretched entry; spacers close the line and add a
// gap. The pass sets every entry's position and returns the content size.
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "ui/framework/placeholder/IFS_Types.h"

class IFS_PlaceHolder;
class IFS_Data;

using IFS_PlaceHolderList = std::vector<std::shared_ptr<IFS_PlaceHolder>>;

class IIFS_Cursor {
 public:
  virtual ~IIFS_Cursor() = default;
  virtual eng::Vector2 CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData) = 0;
};

// Shared by both axes: the owner's settings and the cursor point of one pass.
class IFS_CursorBase : public IIFS_Cursor {
 protected:
  const Vector4D& Padding() const;
  eng::Vector2 Spacing() const;
  // The entries the pass can lay out: an entry without a template, a leading spacer and a
  // spacer after a spacer have no place, and are left out with one logged error per pass.
  void Begin(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData);

  std::vector<IFS_PlaceHolder*> entries;
  IFS_Data* owner = nullptr;
  eng::Vector2 cursor{0.f, 0.f};
  int place = 1;
  float extent = 0.f;
  bool warned = false;
};

class IFS_CursorVertical : public IFS_CursorBase {
 public:
  eng::Vector2 CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData) override;
  eng::Vector2 CalculateAnchoredPositionVertical();
  float RowWidth(const IFS_PlaceHolder& e) const;
  int MaxItemPerRow(const IFS_PlaceHolder& e) const;
  eng::Vector2 CalculateNewAnchor(bool stretched, const IFS_PlaceHolder& e, eng::Vector2 cursorPoint, int placeInLine) const;
  void TryInitNewRow(const IFS_PlaceHolder& current, const IFS_PlaceHolder& next);
  void InitNewRow(const IFS_PlaceHolder& current, const IFS_PlaceHolder& next);

 private:
  float ViewPortWidth() const;
};

class IFS_CursorHorizontal : public IFS_CursorBase {
 public:
  eng::Vector2 CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData) override;
  eng::Vector2 CalculateAnchoredPositionHorizontal();
  float ColumnHeight(const IFS_PlaceHolder& e) const;
  int MaxItemPerColumn(const IFS_PlaceHolder& e) const;
  eng::Vector2 CalculateNewAnchor(bool stretched, const IFS_PlaceHolder& e, eng::Vector2 cursorPoint, int placeInLine) const;
  void TryInitNewCol(const IFS_PlaceHolder& current, const IFS_PlaceHolder& next);
  void InitNewColumn(const IFS_PlaceHolder& current, const IFS_PlaceHolder& next);

 private:
  float ViewPortHeight() const;
};

// Any other axis: nothing is placed and the content keeps its size.
class IifsCursorDefault : public IIFS_Cursor {
 public:
  eng::Vector2 CalculateAnchoredPosition(const IFS_PlaceHolderList& placeHolders, IFS_Data& scrollData) override;
};

struct IFS_CursorFactory {
  static std::unique_ptr<IIFS_Cursor> Build(int axis);
};
