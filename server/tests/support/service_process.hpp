// Starts the real service binary on a free loopback port with its own temporary data folder,
// and stops, restarts or kills it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrix::test {

// A folder under /tmp removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

class ServiceProcess {
 public:
  // `pages` may be empty (no pages folder); `extra` flags are passed on.
  ServiceProcess(std::filesystem::path data_dir, std::filesystem::path pages_dir, std::vector<std::string> extra = {});
  ~ServiceProcess();

  void start();
  // SIGTERM and wait; returns the exit status as waitpid gives it.
  int stop();
  // SIGKILL without warning.
  void kill_now();
  bool running() const { return pid_ > 0; }

  std::uint16_t port() const { return port_; }
  // Everything the service wrote to its error stream so far.
  std::string log() const;

 private:
  std::filesystem::path data_dir_, pages_dir_, log_file_;
  std::vector<std::string> extra_;
  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace veltrix::test
