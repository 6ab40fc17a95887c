#pragma once
// Helpers for tests that run a second process: this test program in a child role, or the product itself.

#include <map>
#include <string>
#include <vector>

namespace veltrix::test {

struct ChildResult {
  int exitStatus = -1;  // the exit code, or -1 when the child did not exit normally
  std::string out, err;
};

// Runs argv to completion with the current environment plus overrides (an empty value removes a variable).
ChildResult runChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     int timeoutSeconds = 120);

// Fresh XDG data, cache and config folders below a new temporary folder.
std::map<std::string, std::string> freshUserFolders();

// The role argument of a child run of this program: "--storage-child=write:<token>" or "...=read".
int runStorageChild(const std::string& role);

}  // namespace veltrix::test
