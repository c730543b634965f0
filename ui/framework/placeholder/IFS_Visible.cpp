/*
 * Tests an entry's edges along the list's axis against the stretch of content now in the viewport,
 * using the figures IFS_Data::SetupBaseData last stored.
 */
#include "ui/framework/placeholder/IFS_Visible.h"

#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

bool IFS_VisibleHorizontal::IsVisible(const IFS_PlaceHolder& p, const IFS_Data& d) const {
  const float left = p.AnchoredPosition.x - p.ItemWidth * p.Pivot.x;
  const float right = p.AnchoredPosition.x + p.ItemWidth * (1.f - p.Pivot.x);
  // ContentAnchor.x -300 and width 600 show content x from 300 to 900.
  return left <= d.ViewportWidth - d.ContentAnchor.x && right >= -d.ContentAnchor.x;
}

bool IFS_VisibleVertical::IsVisible(const IFS_PlaceHolder& p, const IFS_Data& d) const {
  const float top = p.AnchoredPosition.y + p.ItemHeight * (1.f - p.Pivot.y);
  const float bottom = p.AnchoredPosition.y - p.ItemHeight * p.Pivot.y;
  // ContentAnchor.y 200 and height 600 show content y from -200 down to -800.
  return top >= -(d.ContentAnchor.y + d.ViewportHeight) && bottom <= -d.ContentAnchor.y;
}

std::unique_ptr<IIFS_Visible> IFS_VisibleFactory::Build(int axis) {
  if (axis == IFS_Axis::Horizontal) return std::make_unique<IFS_VisibleHorizontal>();
  if (axis == IFS_Axis::Vertical) return std::make_unique<IFS_VisibleVertical>();
  // The result is never null, so UpdateVisible can call it unchecked.
  return std::make_unique<IifsVisibleDefault>();
}
