/*
 * Prints the message, flushes stderr so the line reaches the terminal, then calls std::exit with
 * EXIT_FAILURE.
 */
#include "fatal.h"

#include <cstdio>
#include <cstdlib>

namespace veltrix {

void fatalStop(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "[Host] 致命错误: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

}  // namespace veltrix
