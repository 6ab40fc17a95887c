#pragma once
// The languages the web view announces to the pages (navigator.language, the default Intl locale).

#include <string>
#include <vector>

namespace veltrix {

// Language tags ("zh-CN") from the user's locale names ("zh_CN.UTF-8"), most preferred first. The "C" and
// "POSIX" locales name no language, and a page's Intl calls throw on them, so they are skipped; with no
// language left, the application's own language "zh-CN" is used.
std::vector<std::string> webLanguagesFrom(const std::vector<std::string>& localeNames);

// The same for this process's locale.
std::vector<std::string> webLanguages();

}  // namespace veltrix
