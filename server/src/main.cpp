// veltrix-service: the local online service of the web build (see server/README.md).
#include <malloc.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>

#include "app.hpp"
#include "crypto.hpp"
#include "server.hpp"
#include "settings.hpp"

int main(int argc, char** argv) {
  using namespace veltrix;
  const ParseOutcome parsed = parse_settings(argc, argv);
  if (!parsed.settings) {
    (parsed.ok ? std::cout : std::cerr) << parsed.message;
    return parsed.ok ? 0 : 2;
  }
  const Settings& settings = *parsed.settings;

  // Brain states run to megabytes: keep such buffers in the heap for reuse rather than mapping
  // and faulting in fresh pages for every request.
  ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 256 << 20);

  // The data folder holds password hashes and personal records: owner access only.
  ::umask(077);
  std::error_code ec;
  std::filesystem::create_directories(settings.data_dir, ec);
  if (ec) {
    std::cerr << "cannot create data folder " << settings.data_dir << ": " << ec.message() << std::endl;
    return 1;
  }
  if (!init_crypto()) {
    std::cerr << "libsodium failed to start" << std::endl;
    return 1;
  }
  try {
    App app(settings, (std::filesystem::path(settings.data_dir) / "veltrix.db").string());
    return run_server(app);
  } catch (const std::exception& e) {
    std::cerr << "cannot start: " << e.what() << std::endl;
    return 1;
  }
}
