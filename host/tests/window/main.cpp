// Window tests: the real host window under a virtual display. Also the child role of the restart test.

#include "child_process.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv) {
  const std::string childRole = "--storage-child=";
  if (argc == 2 && std::string(argv[1]).starts_with(childRole))
    return veltrix::test::runStorageChild(std::string(argv[1]).substr(childRole.size()));
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "window tests need a display (run them through run-under-xvfb.sh)\n");
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
