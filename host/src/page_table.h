#pragma once
// The compiled-in table of pages, modules and images: Brotli-compressed entries keyed by absolute path.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrix {

struct PageEntry {
  std::string_view path;         // absolute, e.g. "/app.html"
  std::string_view contentType;  // bare MIME type, e.g. "text/javascript"
  std::size_t offset;            // where the compressed bytes start in the table's blob
  std::size_t compressedSize;
  std::size_t size;              // expanded size
};

class PageTable {
 public:
  // entries must be sorted by path (the generator writes them so).
  constexpr PageTable(std::span<const PageEntry> entries, const char* blob) : entries_(entries), blob_(blob) {}

  const PageEntry* find(std::string_view path) const;
  std::span<const PageEntry> entries() const { return entries_; }

  // The entry's original bytes, or nothing when its compressed data is damaged.
  std::optional<std::string> expand(const PageEntry& entry) const;

 private:
  std::span<const PageEntry> entries_;
  const char* blob_;
};

// Generated at build time from web/dist.
const PageTable& embeddedPageTable();

}  // namespace veltrix
