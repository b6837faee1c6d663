// How a run of `busline` ended, as its exit code: scripts and tests tell the outcomes apart by
// these numbers, so a value never changes meaning. A flag the command line refuses exits with
// CLI11's own code (100 and above).
#pragma once

namespace platform {

enum class ExitCode : int {
  Ok = 0,
  // `prefs`: the key is missing, or the store could not be read or written.
  CommandFailed = 1,
  // A request the game refuses: an unknown scene, bus or level, an unusable town; a `prefs`
  // value out of range.
  Refused = 2,
  // The game loaded a scene that does not exist.
  MissingScene = 3,
  // The run ended before the `--rides` asked for were done.
  RidesNotDone = 4,
  // The screenshot could not be written, or the run ended before its frame.
  ScreenshotNotWritten = 5,
  ScreenshotNotReached = 6,
  // A `--press` control never became pressable; the `--dump-scene` file could not be written.
  ControlNeverPressable = 7,
  SceneDumpNotWritten = 8,
  // No window could be opened.
  NoWindow = 9,
  // Another game plays the data folder.
  DataFolderInUse = 10,
  // The save can be neither read nor moved aside.
  SaveUnreadable = 11,
};

constexpr int Code(ExitCode code) {
  return static_cast<int>(code);
}

}  // namespace platform
