#pragma once
// The static application context: identity, window definition, page source and page table.

#include "identity.h"
#include "page_source.h"
#include "page_table.h"
#include "window_definition.h"

#include <optional>
#include <string>

namespace veltrix {

struct AppContext {
  Identity identity;
  WindowDefinition window;
  PageSource pages;
  const PageTable* table;  // the compiled-in pages; unused when pages come from the development server
};

// Checks the pieces fit together: an embedded page source needs a table with the start page.
std::optional<AppContext> buildAppContext(const PageSource& pages, const PageTable& table, std::string* error);

// Builds the product's context on a start-up thread with an 8 MiB stack and waits for it.
std::optional<AppContext> buildAppContextOnStartupThread(std::string* error);

}  // namespace veltrix
