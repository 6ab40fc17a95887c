/*
 * Checks the compiled-in table file by file against the built page directory. It also checks the
 * mapping from extension to content type, and that a damaged entry does not expand.
 */
#include "content_type.h"
#include "page_source.h"
#include "page_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltrix {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode. A file that cannot be opened yields an empty string.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Walks each regular file under VELTRIX_PAGE_DIR and builds its key as "/" plus the relative path
// with forward slashes, e.g. "assets/app.js" becomes "/assets/app.js". Each key must have an entry
// with the expected type and identical expanded bytes.
TEST(CompiledInPageTable, HoldsEveryBuiltFileByteForByteUnderItsAbsolutePath) {
  if (!pageSource().embedded) GTEST_SKIP() << "a development build carries no page table";
  const fs::path dist = VELTRIX_PAGE_DIR;
  const PageTable& table = embeddedPageTable();
  std::size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(dist)) {
    if (!item.is_regular_file()) continue;
    ++files;
    std::string key = "/" + fs::relative(item.path(), dist).generic_string();
    const PageEntry* entry = table.find(key);
    ASSERT_NE(entry, nullptr) << key << " is missing: the table is older than web/dist";
    EXPECT_EQ(entry->contentType, contentTypeFor(key)) << key;
    auto bytes = table.expand(*entry);
    ASSERT_TRUE(bytes.has_value()) << key;
    EXPECT_TRUE(*bytes == readFile(item.path())) << key << " differs from web/dist";
    // Bounds the stored size: the compressed bytes must stay below the expanded size plus 16.
    EXPECT_LT(entry->compressedSize, entry->size + 16) << key;
  }
  // Every file already found its own entry, so a count higher than the number of files means the
  // table holds entries without a file.
  EXPECT_EQ(table.entries().size(), files) << "the table holds files web/dist no longer has";
}

// The last two cases expect an unknown extension and the extension-less "/html" both to get
// application/octet-stream.
TEST(ContentTypes, FollowTheFileExtension) {
  struct Case {
    const char* path;
    const char* type;
  };
  for (const auto& c : {Case{"/index.html", "text/html"}, Case{"/assets/app-abc12345.js", "text/javascript"},
                        Case{"/assets/app-abc12345.css", "text/css"}, Case{"/favicon.svg", "image/svg+xml"},
                        Case{"/icons/icon-192.png", "image/png"},
                        Case{"/manifest.webmanifest", "application/manifest+json"},
                        Case{"/version.json", "application/json"}, Case{"/favicon.ico", "image/x-icon"},
                        Case{"/assets/font-abc12345.woff2", "font/woff2"}, Case{"/robots.txt", "text/plain"},
                        Case{"/data.bin", "application/octet-stream"}, Case{"/html", "application/octet-stream"}})
    EXPECT_EQ(contentTypeFor(c.path), c.type) << c.path;
}

TEST(PageTableEntries, ThatAreDamagedDoNotExpand) {
  static const char blob[] = "\x1b\x03\x00\xf8\xff\xff";  // not a Brotli stream of 10 bytes
  // sizeof blob - 1 leaves out the literal's terminating NUL, so the entry covers only the listed
  // bytes while claiming 10 expanded bytes.
  const PageEntry entries[] = {{"/broken.html", "text/html", 0, sizeof blob - 1, 10}};
  const PageTable table{entries, blob};
  EXPECT_FALSE(table.expand(entries[0]).has_value());
}

}  // namespace
}  // namespace veltrix
