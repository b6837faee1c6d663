/*
 * Holds the constant scene table and answers lookups by scanning it, either by exact name or by
 * kind and town variant. Name goes through Of, which expects a match, while Is and IsDriving go
 * through Find, which allows for none. The rows live for the whole run, so the pointers,
 * references and spans handed out stay valid.
 */
#include "state/SceneTable.h"

#include <algorithm>
#include <cassert>

namespace busline {

namespace {

// One scene a line: scripts/control-paths.py reads the names and kinds of these lines.
constexpr SceneEntry kScenes[] = {
    {"Splash", SceneKind::kSplash, 0, TownVariant::kDay,
     "the privacy step, the splash bar and the services of the whole run"},
    {"Preloading", SceneKind::kPreloading, 1, TownVariant::kDay, "the bar before the menu"},
    {"Main", SceneKind::kMenu, -1, TownVariant::kDay, "the menu: levels, modes, settings"},
    {"Selection", SceneKind::kGarage, -1, TownVariant::kDay, "the garage: buy, upgrade, choose"},
    {"CareerDayScene", SceneKind::kCareer, -1, TownVariant::kDay,
     "career levels against the clock"},
    {"DayScene", SceneKind::kOpenWorld, -1, TownVariant::kDay, "the open world by day"},
    {"FreeMode", SceneKind::kFreeMode, -1, TownVariant::kDay, "ride after ride, never locked"},
    {"NightScene", SceneKind::kOpenWorld, -1, TownVariant::kNight, "the open world by night"},
    {"Parking", SceneKind::kParking, -1, TownVariant::kDay, "park the bus in the yard's bay"},
};

}  // namespace

bool SceneEntry::Driving() const {
  // Parking is left out here; EnteredWithBus adds it.
  return kind == SceneKind::kCareer || kind == SceneKind::kOpenWorld ||
         kind == SceneKind::kFreeMode;
}

bool SceneEntry::EnteredWithBus() const {
  return Driving() || kind == SceneKind::kParking;
}

std::span<const SceneEntry> SceneTable::All() {
  return kScenes;
}

const SceneEntry* SceneTable::Find(std::string_view name) {
  const auto* found = std::find_if(std::begin(kScenes), std::end(kScenes),
                                   [name](const SceneEntry& entry) { return entry.name == name; });
  // The end of the array becomes null, which Is and IsDriving test before they read the entry.
  return found == std::end(kScenes) ? nullptr : found;
}

const SceneEntry& SceneTable::Of(SceneKind kind, TownVariant variant) {
  // The first matching row wins, so a kind and variant pair should stay unique. Open world with
  // kNight gives "NightScene", with kDay "DayScene"; scenes without a night row carry kDay, which
  // the default argument finds.
  const auto* found =
      std::find_if(std::begin(kScenes), std::end(kScenes),
                   [&](const SceneEntry& e) { return e.kind == kind && e.variant == variant; });
  assert(found != std::end(kScenes) && "no scene of this kind and variant: add it to kScenes");
  return *found;
}

std::string SceneTable::Name(SceneKind kind, TownVariant variant) {
  return std::string(Of(kind, variant).name);
}

bool SceneTable::Is(std::string_view name, SceneKind kind) {
  const SceneEntry* entry = Find(name);
  return entry && entry->kind == kind;
}

bool SceneTable::IsDriving(std::string_view name) {
  const SceneEntry* entry = Find(name);
  return entry && entry->Driving();
}

}  // namespace busline
