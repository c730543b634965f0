/*
 * Lists the fields of a road map and of its per-content lengths, and compiles the reader for the
 * map table.
 */
#include "data/config/MapDataSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void MapLenghtData::Fields(eng::FieldTable<MapLenghtData>& t) {
  ENG_FIELD_LIST(t, ContentID, ContentLength, FinishLength);
  // Marked as required because the default of 0 would not tell which content the lengths belong
  // to.
  t.Require("ContentID");
}

void MapDataSO::Fields(eng::FieldTable<MapDataSO>& t) {
  ENG_FIELD_LIST(t, MapName, Description, RoadSegment, ContentLength, FinishLength, BackGround, MapLengthDataList);
  t.Require("RoadSegment");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(MapDataSO);
