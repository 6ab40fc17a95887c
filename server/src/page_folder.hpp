// The built pages, served with the host's rule: P, P + ".html", P + "/index.html", else "/index.html".
// Paths are decoded and checked: ".." segments, NUL and backslashes are refused, and a file is
// served only when its resolved (canonical) path lies inside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltrix {

struct PageLookup {
  enum class Result { Found, Fallback, BadPath, NoPages } result;
  std::filesystem::path file;
};

class PageFolder {
 public:
  explicit PageFolder(const std::string& root);
  PageLookup lookup(std::string_view target) const;
  static std::string content_type(const std::filesystem::path& file);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::optional<std::filesystem::path> file_inside(const std::filesystem::path& relative) const;
  std::filesystem::path root_;  // canonical; empty when the folder is missing
};

// Percent-decoding; nothing when an escape is malformed.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space);

}  // namespace veltrix
