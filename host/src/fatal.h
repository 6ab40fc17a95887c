#pragma once
// Start-up failures the host cannot recover from.

#include <string_view>

namespace veltrix {

// Writes "[Host] 致命错误: <what>: <detail>" to stderr and ends the process with a failure code.
[[noreturn]] void fatalStop(std::string_view what, std::string_view detail);

}  // namespace veltrix
