/*
 * Keeps four-digit codes per phone number in a map guarded by one mutex. issue creates a code.
 * verify marks a right code as verified. consume accepts only a right, verified code and then
 * removes it. So a sign-in takes verify, then consume, with the same code. Wrong guesses count
 * toward a limit that removes the entry.
 */
#include "sms_codes.hpp"

#include "crypto.hpp"

namespace veltrix {

std::string SmsCodes::issue(const std::string& phone, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Expired entries are pruned only here, on issue.
  prune_locked(now);
  auto it = entries_.find(phone);
  // Within 60 s of the last send, an empty code is returned. Later, a fresh entry replaces the old
  // one and resets tries and verified.
  if (it != entries_.end() && now - it->second.sent_at < kResendMs) return {};
  Entry entry;
  entry.code = random_digits(4);
  entry.sent_at = now;
  entries_[phone] = entry;
  return entry.code;
}

SmsCodes::Check SmsCodes::verify(const std::string& phone, const std::string& code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  const Check result = check_locked(phone, code, now, false);
  if (result == Check::Ok) entries_[phone].verified = true;
  return result;
}

SmsCodes::Check SmsCodes::consume(const std::string& phone, const std::string& code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  const Check result = check_locked(phone, code, now, true);
  if (result == Check::Ok) entries_.erase(phone);
  return result;
}

SmsCodes::Check SmsCodes::check_locked(const std::string& phone, const std::string& code, std::int64_t now,
                                       bool need_verified) {
  auto it = entries_.find(phone);
  // An expired entry counts as Missing even while it is still in the map.
  if (it == entries_.end() || now - it->second.sent_at > kLifetimeMs) return Check::Missing;
  Entry& entry = it->second;
  if (!equal_secrets(entry.code, code)) {
    // tries reaches kMaxTries on the fifth wrong code. That code erases the entry and returns
    // TooManyTries instead of Wrong.
    if (++entry.tries >= kMaxTries) {
      entries_.erase(it);
      return Check::TooManyTries;
    }
    return Check::Wrong;
  }
  // The code is compared before the verified flag, so a wrong code sent to consume also uses up a
  // try.
  if (need_verified && !entry.verified) return Check::NotVerified;
  return Check::Ok;
}

void SmsCodes::prune_locked(std::int64_t now) {
  std::erase_if(entries_, [&](const auto& item) { return now - item.second.sent_at > kLifetimeMs; });
}

}  // namespace veltrix
