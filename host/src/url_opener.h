#pragma once
// Hands an address to the operating system's default handler (browser, mail or phone program).

#include <functional>
#include <string>

namespace veltrix {

// Called only with addresses that passed isOpenableUrl. Tests put a recorder in its place.
using UrlOpener = std::function<void(const std::string& url)>;

// Launches the default handler through GIO: no shell is involved, the address is one argument.
void openWithDefaultHandler(const std::string& url);

}  // namespace veltrix
