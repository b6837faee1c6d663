// The looks that several of the town's builders draw with. Each look is one merged mesh, cut by
// the renderer into a draw per 32 m cell, so parts that may share a colour share a look: fewer
// looks are fewer draws in every cell of the town.
#pragma once

#include "town/Palette.h"
#include "town/StaticBatch.h"

namespace busline::TownLooks {

// Upright or small parts (windows, posts, paint) that the map, looking straight down at a
// 140 m square, would only draw as noise at a cost: its camera leaves this layer out.
inline constexpr int kDetailLayer = 9;
inline constexpr const char* kDetailLayerName = "StreetDetail";

// Lamp posts, shelter frames, sign poles.
inline const StaticBatch::Look kStreetMetal{
    "StreetMetal", Palette::kStreetMetal, {}, true, kDetailLayer};
// Tree trunks and benches.
inline const StaticBatch::Look kWood{"Wood", Palette::kTrunk, {}, true, kDetailLayer};
// Pavements and the paved yards of shops and offices; flat, they shade nothing.
inline const StaticBatch::Look kPaving{"Pavements", Palette::kPavement, {}, false};
// The kerb stones along the pavements' edges.
inline const StaticBatch::Look kKerbStones{"KerbStones", Palette::kKerb, {}, false};
// Zebra crossings and centre lines.
inline const StaticBatch::Look kRoadPaint{
    "RoadPaint", Palette::kRoadPaint, {}, false, kDetailLayer};
// Unlit panes and glazed doors.
inline const StaticBatch::Look kWindows{"Windows", Palette::kWindowGlass, {}, false, kDetailLayer};

}  // namespace busline::TownLooks
