#pragma once
// How both pass tracks open: the rows given to the list, the player's row at the top of the
// view (the start when there is none), and the very head of the list while the player is on
// one of the first three levels.
#include "ui/framework/placeholder/IFS_Cursor.h"
#include "ui/framework/placeholder/IFS_Data.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

namespace PassTrackList {

inline void Fill(IFS_Data* list, const IFS_PlaceHolderList& rows, const IFS_PlaceHolder* current, int playerLevel) {
  if (!list) return;
  list->InitData(rows);
  if (current)
    list->JumpToPlaceholderTop(current);
  else
    list->JumpToTop();
  if (playerLevel <= 3) list->PushToHead();
}

}  // namespace PassTrackList
