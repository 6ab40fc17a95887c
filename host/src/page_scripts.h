#pragma once
// Scripts the host places into the main window's pages before any page script runs.

#include "page_source.h"

#include <webkit2/webkit2.h>

namespace veltrix {

// Script world of the host's own page-side code. Page scripts live in the main world and cannot reach
// what is defined here, including the open-URL channel.
inline constexpr const char* kHostScriptWorld = "veltrix-host";

// The host marker `__DESKTOP_HOST__` (every page, main world) and the link handler (the application's own
// pages only, host world): a click on an anchor with target "_blank" whose resolved address begins with
// http://, https://, mailto: or tel: is cancelled and the address goes to the open-URL channel.
void addPageScripts(WebKitUserContentManager* content, const PageSource& source);

}  // namespace veltrix
