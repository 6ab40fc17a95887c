// Listens on the configured address and runs the connections on a pool of threads until
// SIGINT or SIGTERM.
#pragma once

#include "app.hpp"

namespace veltrix {

// Returns the process exit code.
int run_server(App& app);

}  // namespace veltrix
