#pragma once
// Which page-table entry answers a request path.

#include "page_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrix {

struct ServedPage {
  const PageEntry* entry;  // null only when the table has no start page
  bool fellBack;           // true when the start page stands in for an unknown path
};

// The path as the scheme request gives it (percent-encoded), decoded. Nothing when the encoding is broken
// or would decode to a NUL byte, so such a path can only ever reach the start page.
std::optional<std::string> decodeRequestPath(std::string_view encoded);

// The entry keyed P, else P + ".html", else P (without a trailing slash) + "/index.html", else the start
// page "/index.html". Unknown paths are answered with the start page, never with "not found".
ServedPage resolvePage(const PageTable& table, std::string_view path);

// The same for a raw request path: decoded first, broken encodings fall back to the start page.
ServedPage resolveRequest(const PageTable& table, std::string_view encodedPath);

}  // namespace veltrix
