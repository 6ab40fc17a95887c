#include "page_source.h"

#include <glib.h>

#include <string>

namespace veltrix {

const PageSource& pageSource() {
#ifdef VELTRIX_DEV_SERVER
  static const PageSource source{false, "http", "localhost", 5173, "http://localhost:5173/", "http://localhost/*"};
#else
  // A host name of its own: the start page treats a bare "localhost" origin as a different deployment.
  static const PageSource source{true, "veltrix", "app", -1, "veltrix://app/index.html", "veltrix://app/*"};
#endif
  return source;
}

bool isAppOrigin(const PageSource& source, std::string_view uri) {
  std::string text(uri);
  GUri* parsed = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return false;
  const char* scheme = g_uri_get_scheme(parsed);
  const char* host = g_uri_get_host(parsed);
  bool same = scheme && host && g_ascii_strcasecmp(scheme, source.scheme.c_str()) == 0 &&
              g_ascii_strcasecmp(host, source.host.c_str()) == 0 && g_uri_get_port(parsed) == source.port &&
              !g_uri_get_userinfo(parsed);
  g_uri_unref(parsed);
  return same;
}

}  // namespace veltrix
