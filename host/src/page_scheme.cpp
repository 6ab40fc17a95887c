/*
 * Answers requests on the application's scheme from the page table. servePage resolves the path
 * with resolveRequest and expands the chosen entry. It then hands the bytes to WebKit as a memory
 * stream, with status 200 and the entry's content type. If the table has no start page, or the
 * entry fails to expand, the request ends with a G_IO_ERROR instead. The table is passed as
 * unowned user data, so it must outlive the web context.
 */
#include "page_scheme.h"

#include "serving_rule.h"

#include <libsoup/soup.h>

#include <string>

namespace veltrix {

namespace {

void failRequest(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void servePage(WebKitURISchemeRequest* request, gpointer data) {
  const auto& table = *static_cast<const PageTable*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  ServedPage page = resolveRequest(table, path ? path : "");
  // failRequest returns void, so this both finishes the request and leaves the function.
  if (!page.entry) return failRequest(request, "page table has no start page");
  // A path missing from the table is answered with the start page and logged only at debug level.
  if (page.fellBack) g_debug("[Host] 页面表中没有 %s，以起始页应答", path ? path : "");

  auto bytes = table.expand(*page.entry);
  if (!bytes) return failRequest(request, "page table entry is damaged");
  // The expanded bytes move into a heap string that GBytes points at without copying. The free
  // function deletes the string when the last reference to the body drops, which can happen after
  // this function returns.
  auto* owned = new std::string(std::move(*bytes));
  GBytes* body = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                            [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);

  std::string type(page.entry->contentType);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, g_bytes_get_size(body));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  // fetch() reads the header map, not the response's content type, so both carry it.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);

  // Only this function's references are released; the response and stream keep what they still
  // need.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

}  // namespace

void registerPageScheme(WebKitWebContext* context, const PageSource& source, const PageTable& table) {
  // The cast only fits the gpointer user-data slot; servePage reads the table as const. No destroy
  // function is given because the table is not owned here.
  webkit_web_context_register_uri_scheme(context, source.scheme.c_str(), servePage,
                                         const_cast<PageTable*>(&table), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, source.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, source.scheme.c_str());
}

}  // namespace veltrix
