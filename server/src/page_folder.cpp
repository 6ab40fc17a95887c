/*
 * Maps a request target to a file under a canonical root folder and names its media type. The
 * constructor resolves the root once. lookup strips the query, percent-decodes, rebuilds the path
 * from segments and tries each candidate through file_inside, which canonicalises it and checks
 * containment with inside. An empty root_ makes every lookup return NoPages.
 */
#include "page_folder.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace veltrix {

namespace fs = std::filesystem;

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares whole path components, so /srv/pages does not contain /srv/pagesx/a; the candidate also
// needs at least one component past the root, so the root itself counts as outside.
bool inside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin();
  auto c = candidate.begin();
  for (; r != root.end(); ++r, ++c)
    if (c == candidate.end() || *r != *c) return false;
  return c != candidate.end();
}

struct TypeEntry {
  const char* extension;
  const char* type;
};
constexpr TypeEntry kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json; charset=utf-8"},
    {".map", "application/json; charset=utf-8"},
    {".webmanifest", "application/manifest+json"},
    {".txt", "text/plain; charset=utf-8"},
    {".csv", "text/csv; charset=utf-8"},
    {".xml", "application/xml"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".avif", "image/avif"},
    {".ico", "image/x-icon"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".wasm", "application/wasm"},
    {".mp3", "audio/mpeg"},
    {".wav", "audio/wav"},
    {".ogg", "audio/ogg"},
    {".mp4", "video/mp4"},
    {".webm", "video/webm"},
    {".glb", "model/gltf-binary"},
    {".gltf", "model/gltf+json"},
    {".pdf", "application/pdf"},
};

}  // namespace

// Each %XX becomes one raw byte, so %2F yields a slash and %00 a NUL, which lookup checks
// afterwards; a % followed by fewer than two characters or by a non-hex digit fails the whole
// text.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

PageFolder::PageFolder(const std::string& root) {
  std::error_code ec;
  // If resolving fails or the result is not a directory, root_ stays empty.
  const fs::path canonical = fs::canonical(root, ec);
  if (!ec && fs::is_directory(canonical, ec)) root_ = canonical;
}

std::optional<fs::path> PageFolder::file_inside(const fs::path& relative) const {
  std::error_code ec;
  // Canonicalising follows symlinks, so a link leading out of the folder fails the inside check; a
  // missing file makes canonical fail and yields nothing.
  const fs::path resolved = fs::canonical(root_ / relative, ec);
  if (ec || !inside(root_, resolved)) return std::nullopt;
  if (!fs::is_regular_file(resolved, ec)) return std::nullopt;
  return resolved;
}

PageLookup PageFolder::lookup(std::string_view target) const {
  if (root_.empty()) return {PageLookup::Result::NoPages, {}};
  // Query and fragment are cut before decoding, so an encoded ? or # stays part of the path.
  const std::string_view raw = target.substr(0, target.find_first_of("?#"));
  const auto decoded = percent_decode(raw, false);
  if (!decoded || decoded->empty() || decoded->front() != '/') return {PageLookup::Result::BadPath, {}};
  if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
    return {PageLookup::Result::BadPath, {}};

  // Rebuild the path from its segments; "." is dropped, ".." is refused.
  fs::path relative;
  std::size_t start = 1;
  // Example: "/docs//./a" gives the segments docs, empty, . and a, and relative becomes docs/a;
  // "/" gives no segments.
  while (start <= decoded->size()) {
    const std::size_t end = std::min(decoded->find('/', start), decoded->size());
    const std::string segment = decoded->substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return {PageLookup::Result::BadPath, {}};
    relative /= segment;
  }

  std::vector<fs::path> candidates;
  if (!relative.empty()) {
    candidates.push_back(relative);
    fs::path with_html = relative;
    with_html += ".html";
    candidates.push_back(with_html);
  }
  // With an empty relative this is just index.html, so "/" is Found rather than Fallback.
  candidates.push_back(relative / "index.html");
  for (const auto& candidate : candidates)
    if (auto file = file_inside(candidate)) return {PageLookup::Result::Found, *file};
  if (auto start_page = file_inside("index.html")) return {PageLookup::Result::Fallback, *start_page};
  return {PageLookup::Result::NoPages, {}};
}

std::string PageFolder::content_type(const fs::path& file) {
  // Lowercasing lets ".PNG" match; only the last suffix counts, so "a.tar.gz" looks up ".gz".
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& entry : kTypes)
    if (extension == entry.extension) return entry.type;
  return "application/octet-stream";
}

}  // namespace veltrix
