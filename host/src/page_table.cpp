/*
 * Finds entries by binary search over the path-sorted span and expands one by Brotli-decoding its
 * slice of the blob into a buffer of the recorded expanded size. The offset and compressedSize of
 * an entry are read against this table's own blob.
 */
#include "page_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace veltrix {

// lower_bound is only correct when the entries are sorted by path. It returns the first entry not
// less than path, so equality is checked before the entry is returned.
const PageEntry* PageTable::find(std::string_view path) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                             [](const PageEntry& e, std::string_view p) { return e.path < p; });
  return (it != entries_.end() && it->path == path) ? &*it : nullptr;
}

std::optional<std::string> PageTable::expand(const PageEntry& entry) const {
  std::string out(entry.size, '\0');
  std::size_t written = entry.size;
  auto status = BrotliDecoderDecompress(entry.compressedSize,
                                        reinterpret_cast<const uint8_t*>(blob_ + entry.offset), &written,
                                        reinterpret_cast<uint8_t*>(out.data()));
  // A written count short of size also counts as damage, so a stream that decodes cleanly to fewer
  // bytes than recorded is still refused.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || written != entry.size) return std::nullopt;
  return out;
}

}  // namespace veltrix
