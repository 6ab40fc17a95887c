/*
 * Connects the openUrl script message handler to a UrlOpener. The constructor subscribes to the
 * channel's detailed signal and registers the handler in the host script world; the destructor
 * undoes both and releases the content manager. Each message must come while the view shows an
 * app-origin page and must carry a string that passes isOpenableUrl. Only then is opener_ called,
 * synchronously, inside the signal. Refusals are logged to stderr with the address cut to 200
 * bytes and escaped.
 */
#include "open_url_channel.h"

#include "open_url_rule.h"
#include "page_scripts.h"

#include <cstdio>
#include <string>

namespace veltrix {

namespace {

// Refused addresses come from pages; keep them to one short, escaped log line.
std::string forLog(const std::string& url) {
  // g_strescape turns control and non-ASCII bytes into escapes, so a page cannot break the log
  // line. For example, a 300-byte address logs its first 200 bytes followed by "…".
  gchar* escaped = g_strescape(url.substr(0, 200).c_str(), nullptr);
  std::string text = escaped;
  g_free(escaped);
  return url.size() > 200 ? text + "…" : text;
}

}  // namespace

OpenUrlChannel::OpenUrlChannel(WebKitUserContentManager* content, WebKitWebView* view, const PageSource& source,
                               UrlOpener opener)
    : content_(content), view_(view), source_(source), opener_(std::move(opener)) {
  g_object_ref(content_);
  // The detail suffix limits the signal to messages sent to this channel's name.
  std::string signal = std::string("script-message-received::") + kOpenUrlChannel;
  handler_ = g_signal_connect(content_, signal.c_str(), G_CALLBACK(received), this);
  webkit_user_content_manager_register_script_message_handler_in_world(content_, kOpenUrlChannel,
                                                                       kHostScriptWorld);
}

OpenUrlChannel::~OpenUrlChannel() {
  webkit_user_content_manager_unregister_script_message_handler_in_world(content_, kOpenUrlChannel,
                                                                         kHostScriptWorld);
  g_signal_handler_disconnect(content_, handler_);
  g_object_unref(content_);
}

void OpenUrlChannel::received(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
  static_cast<OpenUrlChannel*>(self)->handle(webkit_javascript_result_get_js_value(message));
}

void OpenUrlChannel::handle(JSCValue* value) {
  const char* pageUri = webkit_web_view_get_uri(view_);
  // The origin check uses the view's URI at the moment the message is handled.
  if (!pageUri || !isAppOrigin(source_, pageUri)) {
    std::fprintf(stderr, "[Host] 拒绝打开地址: 请求不是来自应用自己的页面 (%s)\n",
                 forLog(pageUri ? pageUri : "").c_str());
    return;
  }
  if (!jsc_value_is_string(value)) {
    std::fprintf(stderr, "[Host] 拒绝打开地址: 不是文本\n");
    return;
  }
  // As bytes, so a NUL inside the page's string cannot cut the address short unnoticed.
  GBytes* bytes = jsc_value_to_string_as_bytes(value);
  gsize size = 0;
  auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string url(data ? data : "", size);
  g_bytes_unref(bytes);
  if (!isOpenableUrl(url)) {
    std::fprintf(stderr, "[Host] 拒绝打开地址: %s\n", forLog(url).c_str());
    return;
  }
  opener_(url);
}

}  // namespace veltrix
