#pragma once
// The one host command the pages can reach: open an address with the system's default handler.

#include "page_source.h"
#include "url_opener.h"

#include <webkit2/webkit2.h>

namespace veltrix {

inline constexpr const char* kOpenUrlChannel = "openUrl";

// Listens on the channel in the host script world. A message is honoured only while the view shows a page
// of the application's origin and only for an address that passes isOpenableUrl; anything else is refused
// with a log line and nothing opens.
class OpenUrlChannel {
 public:
  OpenUrlChannel(WebKitUserContentManager* content, WebKitWebView* view, const PageSource& source,
                 UrlOpener opener);
  ~OpenUrlChannel();
  OpenUrlChannel(const OpenUrlChannel&) = delete;
  OpenUrlChannel& operator=(const OpenUrlChannel&) = delete;

 private:
  static void received(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
  void handle(JSCValue* value);

  WebKitUserContentManager* content_;
  WebKitWebView* view_;
  const PageSource& source_;
  UrlOpener opener_;
  gulong handler_ = 0;
};

}  // namespace veltrix
