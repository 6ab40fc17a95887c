#pragma once
// Serves the compiled-in page table to the web view through the application's own URI scheme.

#include "page_source.h"
#include "page_table.h"

#include <webkit2/webkit2.h>

namespace veltrix {

// Registers the scheme as secure (pages get a secure context: crypto digests, workers) and CORS-enabled,
// but not as local, which would refuse module scripts.
void registerPageScheme(WebKitWebContext* context, const PageSource& source, const PageTable& table);

}  // namespace veltrix
