/*
 * Turns GLib locale names into language tags, keeping their order and dropping repeats.
 */
#include "web_languages.h"

#include <glib.h>

#include <algorithm>
#include <regex>

namespace veltrix {

std::vector<std::string> webLanguagesFrom(const std::vector<std::string>& localeNames) {
  static const std::regex kTag("[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})?");
  std::vector<std::string> tags;
  for (std::string name : localeNames) {
    // Cuts off the codeset and modifier: "en_GB.UTF-8@euro" becomes "en_GB", and the replace below
    // turns it into "en-GB".
    name = name.substr(0, name.find_first_of(".@"));
    std::replace(name.begin(), name.end(), '_', '-');
    // The pattern needs two or three leading letters, so "C" is refused for being too short and
    // "POSIX" for having five letters with no hyphen.
    if (!std::regex_match(name, kTag)) continue;
    if (std::find(tags.begin(), tags.end(), name) == tags.end()) tags.push_back(name);
  }
  if (tags.empty()) tags.push_back("zh-CN");
  return tags;
}

std::vector<std::string> webLanguages() {
  std::vector<std::string> names;
  for (const gchar* const* name = g_get_language_names(); *name; ++name) names.emplace_back(*name);
  return webLanguagesFrom(names);
}

}  // namespace veltrix
