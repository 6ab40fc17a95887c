/*
 * Adds two user scripts that run at document start in the top frame. The marker script runs in the
 * page's own world on every page and defines window.__DESKTOP_HOST__ as a frozen object, which
 * cannot be written or reconfigured. The link handler runs in the host world and only on URIs
 * within the source's script scope. It intercepts clicks on links with target _blank whose address
 * starts with http, https, mailto or tel, and posts the address to the openUrl channel instead.
 */
#include "page_scripts.h"

#include "open_url_channel.h"

#include <string>

namespace veltrix {

namespace {

constexpr const char* kHostMarker =
    "Object.defineProperty(window, '__DESKTOP_HOST__', {value: Object.freeze({}), enumerable: true});";

// Runs in the host world: it shares the page's DOM and events but none of its globals.
std::string linkHandler() {
  // Clicks the page has already cancelled are skipped. composedPath also finds anchors inside
  // shadow roots, and target is compared case-insensitively, so "_BLANK" counts.
  return std::string(R"JS((() => {
  const channel = window.webkit.messageHandlers.)JS") + kOpenUrlChannel + R"JS(;
  const outside = /^(https?:\/\/|mailto:|tel:)/;
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented) return;
    const anchor = event.composedPath().find((node) => node.localName === 'a' || node.localName === 'area');
    if (!anchor || typeof anchor.href !== 'string') return;
    if ((anchor.target || '').toLowerCase() !== '_blank' || !outside.test(anchor.href)) return;
    event.preventDefault();
    channel.postMessage(anchor.href);
  });
})();)JS";
}

void addScript(WebKitUserContentManager* content, const char* source, const char* world, const char* scope) {
  const char* allow[] = {scope, nullptr};
  const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
  const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  // A null scope gives no allow list, so the script is injected into every page.
  const char* const* allowList = scope ? allow : nullptr;
  // A null world injects into the page's own world; a named world keeps the script's globals apart
  // from the page's.
  WebKitUserScript* script = world ? webkit_user_script_new_for_world(source, frames, time, world, allowList, nullptr)
                                   : webkit_user_script_new(source, frames, time, allowList, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

void addPageScripts(WebKitUserContentManager* content, const PageSource& source) {
  addScript(content, kHostMarker, nullptr, nullptr);
  addScript(content, linkHandler().c_str(), kHostScriptWorld, source.scriptScope.c_str());
}

}  // namespace veltrix
