// Every object of the loaded scenes as one JSON document, for tests, bug reports and scripts:
//   {"scenes": [{"name": "DayScene", "objects": [{"path": "DayScene/HUD/Pause", "active": true,
//     "tag": "Untagged", "position": [x, y, z], "ui": {"shown": true, "interactable": true,
//     "pressable": true}}, ...]}, {"name": "DontDestroyOnLoad", ...}]}
// A path joins the object names from the scene's root by "/", so a button's path is the one that
// presses it. Only UI objects have "ui"; in it "text" (a text), "fill" (a filled image) and
// "interactable" and "pressable" (a button: whether a tap at its centre would click it now) are
// there only where they apply.
#pragma once

#include <filesystem>
#include <ostream>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Engine;

class SceneDump {
 public:
  // The active scene, then the objects kept across loads; objects depth first in their order.
  static nlohmann::json Of(Engine& engine);
  // Writes Of(engine) to `file`; false after a message on `err` when it cannot be written.
  static bool Write(Engine& engine, const std::filesystem::path& file, std::ostream& err);
};

}  // namespace platform
