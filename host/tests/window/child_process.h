#pragma once
// Tests that run a second process: this test program in a child role, or the product itself.

#include <glib.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veltrix::test {

// A started child whose output is collected while the caller waits on it. Killed if still running when
// destroyed.
class ChildProcess {
 public:
  // env: overrides of the current environment; an empty value removes the variable.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ != 0; }
  GPid pid() const { return pid_; }
  // Waits until the child's standard error contains text; false on time-out or exit.
  bool waitForError(const std::string& text, int timeoutSeconds);
  // Waits for the exit and the end of both outputs; false on time-out.
  bool waitForExit(int timeoutSeconds);
  // The exit code, or -1 when the child did not exit normally (or has not exited).
  int exitStatus() const;
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  bool spin(const std::function<bool()>& done, int timeoutSeconds);
  void watch(int fd, std::string* sink);

  GMainContext* context_;  // private, so waiting here does not drive the caller's windows
  GPid pid_ = 0;
  bool exited_ = false;
  int status_ = 0;
  int openPipes_ = 0;
  std::string out_, err_;
};

struct ChildResult {
  int exitStatus = -1;
  std::string out, err;
};

// Runs argv to completion.
ChildResult runChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     int timeoutSeconds = 180);

// Fresh XDG data, cache and config folders below a new temporary folder.
std::map<std::string, std::string> freshUserFolders();

// The child role of this program in the restart test: "write:<token>" or "read".
int runStorageChild(const std::string& role);

}  // namespace veltrix::test
