#pragma once
// The run routine: the host's whole start-up, event loop and exit.

#include "main_window.h"
#include "url_opener.h"

#include <functional>

namespace veltrix {

struct HostOptions {
  UrlOpener openUrl = openWithDefaultHandler;
  // Called once the window is up and the set-up hook is registered (tests drive the window from here).
  std::function<void(MainWindow&)> started;
};

// Builds the static context on a start-up thread, creates the window "main", runs the set-up hook and the
// event loop until the window closes. Returns the process exit code; fatal failures end the process.
int runHost(const HostOptions& options = {});

}  // namespace veltrix
