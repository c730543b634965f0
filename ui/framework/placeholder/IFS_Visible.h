#pragma once
// Whether a placeholder lies in the viewport. An entry that only touches the viewport's
// edge counts as visible; there is no margin beyond it.
#include <memory>

class IFS_PlaceHolder;
class IFS_Data;

class IIFS_Visible {
 public:
  virtual ~IIFS_Visible() = default;
  virtual bool IsVisible(const IFS_PlaceHolder& placeHolder, const IFS_Data& scrollData) const = 0;
};

class IFS_VisibleHorizontal : public IIFS_Visible {
 public:
  bool IsVisible(const IFS_PlaceHolder& placeHolder, const IFS_Data& scrollData) const override;
};

class IFS_VisibleVertical : public IIFS_Visible {
 public:
  bool IsVisible(const IFS_PlaceHolder& placeHolder, const IFS_Data& scrollData) const override;
};

class IifsVisibleDefault : public IIFS_Visible {
 public:
  bool IsVisible(const IFS_PlaceHolder&, const IFS_Data&) const override { return true; }
};

struct IFS_VisibleFactory {
  static std::unique_ptr<IIFS_Visible> Build(int axis);
};
