#pragma once
// Runs once, right after the window "main" has been created.

#include "main_window.h"

namespace veltrix {

// Sets the window title and, when the start page has first finished loading, evaluates the one-time
// redirect script once. Later navigations are left alone. Stops the process if the window or its view
// is missing.
void runSetupHook(MainWindow* window);

}  // namespace veltrix
