// Expands every entry of the compiled-in page table and reports how long that takes: the cost of serving
// without a cache of expanded bytes.
#include "page_table.h"

#include <chrono>
#include <cstdio>

int main() {
  const veltrix::PageTable& table = veltrix::embeddedPageTable();
  std::size_t compressed = 0, expanded = 0;
  for (const auto& e : table.entries()) compressed += e.compressedSize, expanded += e.size;
  constexpr int kRounds = 20;
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (const auto& e : table.entries())
      if (!table.expand(e)) return 1;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
  std::printf("page table: %zu entries, %.2f MiB expanded, %.2f MiB compressed (%.0f %%); expanding all: %.1f ms\n",
              table.entries().size(), expanded / 1048576.0, compressed / 1048576.0, 100.0 * compressed / expanded, ms);
  return 0;
}
