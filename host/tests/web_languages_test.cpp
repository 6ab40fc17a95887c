/*
 * Checks webLanguagesFrom on locale lists shaped the way GLib gives them.
 */
#include "web_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrix {
namespace {

struct Case {
  std::vector<std::string> locale;  // as GLib lists the locale names
  std::vector<std::string> tags;
};

// Both "zh_CN.UTF-8" and "zh_CN" give "zh-CN", which is kept once. "C" and "POSIX" are skipped. A
// list with no language gives "zh-CN". "x" is too short and "toolonglanguage_XX" has too many
// letters, so both fail the tag pattern.
TEST(WebLanguages, TurnLocaleNamesIntoLanguageTagsAndNeverAnnounceTheCLocale) {
  const std::vector<Case> cases = {
      {{"zh_CN.UTF-8", "zh_CN", "zh.UTF-8", "zh", "C"}, {"zh-CN", "zh"}},
      {{"en_GB.UTF-8@euro", "en_GB", "en", "C"}, {"en-GB", "en"}},
      {{"ja_JP.eucJP", "ja_JP", "ja", "C"}, {"ja-JP", "ja"}},
      {{"C.UTF-8", "C"}, {"zh-CN"}},  // no language at all: the application's own
      {{"POSIX"}, {"zh-CN"}},
      {{}, {"zh-CN"}},
      {{"de_DE", "de_DE", "de"}, {"de-DE", "de"}},
      {{"x", "toolonglanguage_XX", "fr"}, {"fr"}},
  };
  // The failure message names the first locale, or nothing for the empty list.
  for (const auto& c : cases) EXPECT_EQ(webLanguagesFrom(c.locale), c.tags) << (c.locale.empty() ? "" : c.locale[0]);
}

}  // namespace
}  // namespace veltrix
