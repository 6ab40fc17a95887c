#include "open_url_rule.h"

#include <glib.h>

#include <array>

namespace veltrix {

namespace {

constexpr std::array<std::string_view, 4> kPrefixes{"mailto:", "tel:", "http://", "https://"};

bool isWordCharacter(gunichar c) { return c == '_' || g_unichar_isalnum(c); }

// Control characters could split a command line or a log line in the receiving program.
bool hasControlCharacter(std::string_view text) {
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    // Rejects C0 controls, DEL and the C1 range, and the Unicode line and paragraph separators.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) return true;
  }
  return false;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.size() > kMaxOpenUrlLength) return false;
  if (!g_utf8_validate(url.data(), static_cast<gssize>(url.size()), nullptr)) return false;
  if (hasControlCharacter(url)) return false;
  for (auto prefix : kPrefixes) {
    if (!url.starts_with(prefix)) continue;
    std::string_view rest = url.substr(prefix.size());
    if (rest.empty() || !isWordCharacter(g_utf8_get_char(rest.data()))) return false;
    // Counts characters, not bytes, so two multi-byte letters after the prefix also qualify.
    return g_utf8_strlen(rest.data(), static_cast<gssize>(rest.size())) >= 2;
  }
  return false;
}

}  // namespace veltrix
