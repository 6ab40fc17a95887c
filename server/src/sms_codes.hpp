// Text-message sign-in codes, kept in memory: one code per number, five minutes, five tries.
// No gateway is built in: sending is refused unless the test setting writes codes to the log.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace veltrix {

class SmsCodes {
 public:
  enum class Check { Ok, Missing, Wrong, TooManyTries, NotVerified };

  // Creates a code for the number; empty when one was sent less than a minute ago.
  std::string issue(const std::string& phone, std::int64_t now);
  // Checks the code; a right code marks the number verified.
  Check verify(const std::string& phone, const std::string& code, std::int64_t now);
  // Checks the verified code once more and uses it up.
  Check consume(const std::string& phone, const std::string& code, std::int64_t now);

  static constexpr std::int64_t kLifetimeMs = 5 * 60 * 1000;
  static constexpr std::int64_t kResendMs = 60 * 1000;
  static constexpr int kMaxTries = 5;

 private:
  struct Entry {
    std::string code;
    std::int64_t sent_at = 0;
    int tries = 0;
    bool verified = false;
  };
  Check check_locked(const std::string& phone, const std::string& code, std::int64_t now, bool need_verified);
  void prune_locked(std::int64_t now);

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace veltrix
