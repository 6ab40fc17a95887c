// A blocking HTTP/1.1 client for the tests: one connection per request, loopback only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "json.hpp"

namespace veltrix::test {

struct HttpResult {
  int status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  int chunks = 0;                              // body chunks of a chunked answer
  double first_chunk_ms = -1, last_chunk_ms = -1;  // arrival times after the request was sent
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

struct RequestOptions {
  Headers headers;
  bool chunked_upload = false;
};

HttpResult http_request(std::uint16_t port, const std::string& method, const std::string& target,
                        const std::string& body = "", const RequestOptions& options = {});

// A JSON call the way the pages make it: Content-Type application/json, optional bearer token.
// Fails the running test when the answer is not status 200 with a JSON body.
Json api_call(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body = "",
              const std::string& token = "");

// Registers an account and returns its token (fails the test otherwise).
struct Account {
  std::string token;
  std::string id;
  std::string email;
};
Account register_account(std::uint16_t port, const std::string& email, const std::string& password = "secret-pass");

std::string error_of(const Json& answer);

}  // namespace veltrix::test
