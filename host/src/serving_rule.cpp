/*
 * Maps request paths to page-table entries. decodeRequestPath undoes percent-encoding, resolvePage
 * tries three keys in turn, and resolveRequest chains the two. A broken encoding or an unknown
 * path ends at the start page.
 */
#include "serving_rule.h"

namespace veltrix {

namespace {

constexpr std::string_view kStartPage = "/index.html";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> decodeRequestPath(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '%') {
      // An escape needs two more characters. For "/a%4" (size 4) the '%' is at i=2, and i+2=4 is
      // not below 4, so the path is refused.
      if (i + 2 >= encoded.size()) return std::nullopt;
      int high = hexValue(encoded[i + 1]), low = hexValue(encoded[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // Two hex digits give one byte, e.g. "%61" gives 6*16+1 = 97, 'a'.
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // This is checked after decoding, so a literal NUL and "%00" are both refused.
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

ServedPage resolvePage(const PageTable& table, std::string_view path) {
  // A path that does not start with '/' skips every lookup and falls back.
  if (path.starts_with('/')) {
    std::string key(path);
    if (auto* entry = table.find(key)) return {entry, false};
    if (auto* entry = table.find(key + ".html")) return {entry, false};
    // "/docs/" becomes "/docs", so the next try is "/docs/index.html". "/" becomes "", which finds
    // "/index.html" without counting as a fall-back.
    if (key.ends_with('/')) key.pop_back();
    if (auto* entry = table.find(key + "/index.html")) return {entry, false};
  }
  return {table.find(kStartPage), true};
}

ServedPage resolveRequest(const PageTable& table, std::string_view encodedPath) {
  auto path = decodeRequestPath(encodedPath);
  return path ? resolvePage(table, *path) : ServedPage{table.find(kStartPage), true};
}

}  // namespace veltrix
