#pragma once
// Content type of a page-table entry, chosen by the file extension.

#include <string_view>

namespace veltrix {

// A bare MIME type; "application/octet-stream" for extensions the pages do not use.
std::string_view contentTypeFor(std::string_view path);

}  // namespace veltrix
