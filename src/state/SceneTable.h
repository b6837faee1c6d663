// Every scene of the game in one table: its name (also the root of its controls' names), what
// kind of scene it is, its build index, the town a driving scene is set in and what it is for.
// Whatever loads, registers, checks or lists a scene reads its name here, and
// scripts/control-paths.py reads the table itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace busline {

enum class SceneKind {
  kSplash,
  kPreloading,
  kMenu,
  kGarage,
  kCareer,
  kOpenWorld,
  kFreeMode,
  kParking
};

// How the town of a driving scene looks and who is about in it.
enum class TownVariant { kDay, kNight };

struct SceneEntry {
  std::string_view name;
  SceneKind kind;
  int buildIndex;  // -1: loaded by name only (from the garage and the panels)
  TownVariant variant;
  std::string_view purpose;

  // A scene run by the session manager, entered from the garage with a bus and a level.
  bool Driving() const;
  // A scene the garage enters with a bus: the driving scenes and the parking yard.
  bool EnteredWithBus() const;
};

class SceneTable {
 public:
  static std::span<const SceneEntry> All();
  // Null for a name no scene has.
  static const SceneEntry* Find(std::string_view name);
  // The scene of `kind` set in `variant`; asserts that there is one.
  static const SceneEntry& Of(SceneKind kind, TownVariant variant = TownVariant::kDay);
  static std::string Name(SceneKind kind, TownVariant variant = TownVariant::kDay);
  // Whether the scene called `name` is of `kind` (false for a name no scene has).
  static bool Is(std::string_view name, SceneKind kind);
  static bool IsDriving(std::string_view name);
};

}  // namespace busline
