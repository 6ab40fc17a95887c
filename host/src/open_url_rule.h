#pragma once
// Which addresses the pages may hand to the system's default handler.

#include <cstddef>
#include <string_view>

namespace veltrix {

// Longer addresses are refused: real links are far shorter, and a cap keeps a page from pushing
// arbitrary amounts of data into another program's argument list.
inline constexpr std::size_t kMaxOpenUrlLength = 2048;

// True for "mailto:", "tel:", "http://" or "https://" followed by at least one word character and at least
// one further character, in valid UTF-8 without control characters, at most kMaxOpenUrlLength bytes.
bool isOpenableUrl(std::string_view url);

}  // namespace veltrix
