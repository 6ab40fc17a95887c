/*
 * Sends one blocking HTTP/1.1 request per call over a fresh loopback connection and gathers the
 * status, body, lower-cased headers and chunk arrival times into an HttpResult. api_call builds
 * the JSON conventions on top of that: it adds the content type and bearer token, marks the
 * running test failed unless the answer is status 200 with a parsable body, and returns the parsed
 * value. register_account and error_of read fields out of those parsed answers.
 */
#include "http_client.hpp"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <chrono>

namespace veltrix::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

HttpResult http_request(std::uint16_t port, const std::string& method, const std::string& target,
                        const std::string& body, const RequestOptions& options) {
  net::io_context ioc;
  net::ip::tcp::socket socket(ioc);
  // This connect overload throws on failure, so a service that is not listening ends the test with
  // an exception rather than a result with status 0.
  socket.connect({net::ip::make_address("127.0.0.1"), port});

  http::request<http::string_body> req{http::string_to_verb(method), target, 11};
  req.set(http::field::host, "127.0.0.1");
  for (const auto& [name, value] : options.headers) req.set(name, value);
  req.body() = body;
  // A chunked upload carries no Content-Length. Otherwise prepare_payload sets one, and POST and
  // PUT get one even when their body is empty, while a bodiless GET or DELETE skips it.
  if (options.chunked_upload) req.chunked(true);
  else if (!body.empty() || method == "POST" || method == "PUT") req.prepare_payload();
  // Connection: close makes the server end the connection after one answer, so the single read
  // below takes exactly one response.
  req.keep_alive(false);
  const auto sent_at = std::chrono::steady_clock::now();
  http::write(socket, req);

  HttpResult result;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // 256u << 20 is 268,435,456 bytes (256 MiB), the largest answer body the parser accepts.
  parser.body_limit(256u << 20);
  // A HEAD answer may announce a length but sends no body, so skip keeps the parser from waiting
  // for one.
  if (method == "HEAD") parser.skip(true);
  auto on_chunk = [&](std::uint64_t size, beast::string_view, beast::error_code&) {
    // The zero-size chunk is the terminator and is not counted. For an answer that is not chunked
    // this callback never runs, so chunks stays 0 and both times stay -1.
    if (size == 0) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent_at).count();
    // Because of the post-increment, only the first chunk sets first_chunk_ms. Chunks arriving at
    // 5 ms and 40 ms give first 5, last 40 and chunks 2.
    if (result.chunks++ == 0) result.first_chunk_ms = ms;
    result.last_chunk_ms = ms;
  };
  parser.on_chunk_header(on_chunk);
  http::read(socket, buffer, parser);
  auto res = parser.release();
  result.status = static_cast<int>(res.result_int());
  result.body = std::move(res.body());
  for (const auto& field : res) {
    std::string name(field.name_string());
    // Lower-casing lets header() find a name whatever case the server used. A repeated field keeps
    // only its last value.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    result.headers[name] = std::string(field.value());
  }
  beast::error_code ignored;
  socket.shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  return result;
}

Json api_call(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body,
              const std::string& token) {
  RequestOptions options;
  options.headers.emplace_back("Content-Type", "application/json");
  if (!token.empty()) options.headers.emplace_back("Authorization", "Bearer " + token);
  const HttpResult r = http_request(port, method, target, body, options);
  // EXPECT records the failure but execution continues, so callers still get a value.
  EXPECT_EQ(r.status, 200) << method << ' ' << target << " -> " << r.body;
  auto parsed = parse_json(r.body);
  EXPECT_TRUE(parsed.has_value()) << method << ' ' << target << " answered non-JSON: " << r.body.substr(0, 200);
  // The empty-object fallback makes later find() calls return null instead of reading a missing
  // value.
  return parsed.value_or(Json::object());
}

Account register_account(std::uint16_t port, const std::string& email, const std::string& password) {
  const Json answer = api_call(port, "POST", "/api/auth/register",
                               R"({"email":")" + email + R"(","password":")" + password + R"(","username":"t"})");
  Account account;
  account.email = email;
  if (const Json* t = answer.find("token"); t && t->is_string()) account.token = t->as_string();
  if (const Json* u = answer.find("user"); u && u->find("id")) account.id = u->find("id")->as_string();
  // The test is marked failed, but the account is still returned, possibly with an empty token.
  EXPECT_FALSE(account.token.empty()) << answer.dump();
  return account;
}

std::string error_of(const Json& answer) {
  const Json* e = answer.find("error");
  // An absent or non-text error gives an empty string, which fails any comparison against an
  // expected message.
  return e && e->is_string() ? e->as_string() : std::string();
}

}  // namespace veltrix::test
