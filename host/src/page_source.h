#pragma once
// Where the window's pages come from: the compiled-in table under the application origin, or (in a
// development build) the development server on this machine.

#include <string>
#include <string_view>

namespace veltrix {

struct PageSource {
  bool embedded;           // pages from the compiled-in table through the custom scheme
  std::string scheme;      // origin of the pages
  std::string host;
  int port;                // -1: the scheme's default
  std::string startUri;    // the start page "index.html"
  std::string scriptScope; // pattern limiting host scripts to the application's own pages
};

// Fixed at build time.
const PageSource& pageSource();

// True when uri belongs to the pages' origin (scheme, host and port all match).
bool isAppOrigin(const PageSource& source, std::string_view uri);

}  // namespace veltrix
