#include "service_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace veltrix::test {

TempDir::TempDir() {
  std::string pattern = "/tmp/veltrix-service-test-XXXXXX";
  // mkdtemp replaces the six X's in place with a unique suffix and creates the folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload swallows failures, so the destructor never throws.
  std::filesystem::remove_all(path_, ec);
}

ServiceProcess::ServiceProcess(std::filesystem::path data_dir, std::filesystem::path pages_dir,
                               std::vector<std::string> extra)
    : data_dir_(std::move(data_dir)), pages_dir_(std::move(pages_dir)), extra_(std::move(extra)) {
  // The log sits beside the data folder rather than inside it: data
  // /tmp/veltrix-service-test-ab12cd/data gives /tmp/veltrix-service-test-ab12cd/data-service.log.
  log_file_ = data_dir_.parent_path() / (data_dir_.filename().string() + "-service.log");
}

ServiceProcess::~ServiceProcess() {
  if (pid_ > 0) stop();
}

void ServiceProcess::start() {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  // Port 0 lets the system pick a free port, which the service then prints. Without a pages
  // folder, a no-pages path inside the data folder is passed instead of an empty argument.
  std::vector<std::string> args = {VELTRIX_SERVICE_BINARY, "--host", "127.0.0.1", "--port", "0",
                                   "--data", data_dir_.string(), "--pages",
                                   pages_dir_.empty() ? (data_dir_ / "no-pages").string() : pages_dir_.string(),
                                   "--threads", "4"};
  args.insert(args.end(), extra_.begin(), extra_.end());
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    // O_APPEND keeps the output of earlier starts, so log() shows every run. If open fails,
    // standard error stays inherited.
    const int err = ::open(log_file_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // argv points into the strings of args, which stay alive until execv replaces the process. If
    // execv returns, _exit(127) ends the child without running the parent's exit handlers.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // With the parent's write end closed, the pipe reaches end-of-file once the child exits, so a
  // service that dies early ends the wait at the read below instead of at the deadline.
  pid_ = pid;
  stdout_fd_ = out[0];

  // Wait for "listening on http://127.0.0.1:PORT".
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{stdout_fd_, POLLIN, 0};
    // The 200 ms poll timeout lets the 20 s deadline be rechecked even while the child prints
    // nothing.
    if (::poll(&p, 1, 200) <= 0) continue;
    char buf[512];
    const ssize_t n = ::read(stdout_fd_, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    // Output is accumulated because one read may stop partway through the line, and the port is
    // taken only once its newline has arrived.
    const auto at = seen.find("listening on http://127.0.0.1:");
    const auto end = at == std::string::npos ? std::string::npos : seen.find('\n', at);
    if (end != std::string::npos) {
      port_ = static_cast<std::uint16_t>(std::stoi(seen.substr(at + 30, end - at - 30)));
      return;
    }
  }
  // The child is killed before throwing, so a failed start leaves no process behind.
  kill_now();
  throw std::runtime_error("service did not start; output: " + seen + " log: " + log());
}

int ServiceProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  ::close(stdout_fd_);
  stdout_fd_ = -1;
  // This is the raw waitpid status and needs WIFEXITED or WIFSIGNALED to interpret; -1 means
  // nothing was running.
  return status;
}

void ServiceProcess::kill_now() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Resetting pid_ makes a later stop, kill_now or destructor call do nothing.
  pid_ = -1;
  ::close(stdout_fd_);
  stdout_fd_ = -1;
}

std::string ServiceProcess::log() const {
  std::ifstream in(log_file_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace veltrix::test
