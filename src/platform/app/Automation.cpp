/*
 * Ties the press list and the scene dump to a run: the constructor starts a presser if there is
 * anything to press, and Finish turns what was left undone into an exit code.
 */
#include "platform/app/Automation.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/app/ExitCode.h"
#include "platform/app/SceneDump.h"
#include "platform/storage/Excerpt.h"
#include "platform/ui/Button.h"

namespace platform {

Automation::Automation(Engine& running, const AutomationOptions& options)
    : engine(running), dumpFile(options.dumpScene) {
  if (!options.press.empty()) {
    presser = &ControlPresser::Start(options.press);
  }
}

int Automation::Finish(std::ostream& err) const {
  // Written before the control is checked, so a run stuck on a control still leaves its dump.
  const bool dumped = !dumpFile || SceneDump::Write(engine, *dumpFile, err);
  // Outranks a failed dump: with both, the code is 7, not 8.
  if (const std::string* control = presser ? presser->waitingFor() : nullptr) {
    const std::vector<std::string> pressable = Button::ActiveButtonPaths();
    err << fmt::format("busline: the control {} never became pressable; pressable at the end: {}\n",
                       Excerpt::Of(*control),
                       pressable.empty() ? "none" : fmt::format("{}", fmt::join(pressable, ", ")));
    return Code(ExitCode::ControlNeverPressable);
  }
  return dumped ? Code(ExitCode::Ok) : Code(ExitCode::SceneDumpNotWritten);
}

}  // namespace platform
