#pragma once
// A short-lived thread with a stack size of our choosing (std::thread cannot set one).

#include <cstddef>
#include <functional>

namespace veltrix {

// Runs job on a new thread with a stack of stackBytes and waits for it to finish.
// False when the thread could not be started; job has not run then.
bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& job);

}  // namespace veltrix
