#pragma once
// The per-user folders in which the web view keeps local storage, IndexedDB and its caches.

#include <string>

namespace veltrix {

struct DataDirectories {
  std::string data;   // $XDG_DATA_HOME/<identifier>
  std::string cache;  // $XDG_CACHE_HOME/<identifier>
};

// Creates the folders when missing. Never a temporary or private place: the pages' data must outlive a run.
DataDirectories dataDirectoriesFor(const char* identifier);

}  // namespace veltrix
