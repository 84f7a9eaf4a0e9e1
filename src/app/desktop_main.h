#pragma once
// The desktop program's start: the platform pieces wired together, the frame shown, the event
// loop run. main() is this alone; a tool that drives the windows (the screenshots) passes what
// it does once the shell has started.

#include <functional>

namespace orv::app {

class AppShell;

// Returns the program's exit status. Takes --version (printed, nothing started) and the
// development options --skip-about and --startup-report.
int RunDesktop(int argc, char** argv, const std::function<void(AppShell&)>& started = {});

}  // namespace orv::app
