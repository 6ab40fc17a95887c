// Development builds load the pages from the development server and carry no page table.

#include "page_table.h"

namespace veltrix {

const PageTable& embeddedPageTable() {
  static const PageTable empty{{}, ""};
  return empty;
}

}  // namespace veltrix
