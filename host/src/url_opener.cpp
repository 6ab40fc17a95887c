/*
 * Launches the default handler for an address asynchronously. Any failure is reported on standard
 * error from the completion callback.
 */
#include "url_opener.h"

#include <gio/gio.h>

#include <cstdio>

namespace veltrix {

namespace {

void reportLaunch(GObject*, GAsyncResult* result, gpointer data) {
  gchar* url = static_cast<gchar*>(data);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    std::fprintf(stderr, "[Host] 无法用默认程序打开 %s: %s\n", url, error->message);
    g_error_free(error);
  }
  g_free(url);
}

}  // namespace

void openWithDefaultHandler(const std::string& url) {
  // The callback receives a heap copy of the address, which reportLaunch frees, because url may no
  // longer exist when the launch completes.
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, reportLaunch, g_strdup(url.c_str()));
}

}  // namespace veltrix
