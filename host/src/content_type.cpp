/*
 * Maps a path to a MIME type by testing its ending against a fixed list; the first match wins. The
 * test is case-sensitive, so "a.HTML" falls through to application/octet-stream.
 */
#include "content_type.h"

#include <array>
#include <utility>

namespace veltrix {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".mjs", "text/javascript"},
    {".css", "text/css"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain"},
}};

}  // namespace

std::string_view contentTypeFor(std::string_view path) {
  for (const auto& [extension, type] : kTypes)
    if (path.ends_with(extension)) return type;
  return "application/octet-stream";
}

}  // namespace veltrix
