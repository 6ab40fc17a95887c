// What a handler of an /api/ path receives and answers, and the checks every handler shares.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "database.hpp"
#include "json.hpp"
#include "settings.hpp"

namespace veltrix {

class SmsCodes;

struct ApiRequest {
  std::string method;  // "GET", "POST", "PUT", "DELETE"
  std::string path;    // without the query
  std::map<std::string, std::string> query;
  std::string body;
  std::string bearer;  // token from "Authorization: Bearer ..."; empty when absent
};

struct ApiReply {
  int status = 200;
  std::string content_type = "application/json; charset=utf-8";
  std::string body;
  // When not empty, the reply is streamed: each element is one event, sent with a pause between.
  std::vector<std::string> events;
};

// A refusal with a text for the `error` field; handlers throw it, the router answers it.
struct ApiError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ApiContext {
  Database& db;
  const Settings& settings;
  SmsCodes& sms;
};

using Handler = std::function<ApiReply(const ApiRequest&, ApiContext&)>;

// Replies.
ApiReply json_reply(const Json& value);
ApiReply error_reply(const std::string& message);
ApiReply success_reply();

// Body checks: a JSON object, fields of the expected types.
Json parse_body_object(const ApiRequest& req);
const Json* optional_field(const Json& obj, const char* key, Json::Type type, const char* type_name);
std::string required_string(const Json& obj, const char* key, std::size_t max_points);
std::optional<std::string> optional_string(const Json& obj, const char* key, std::size_t max_points);
double required_number(const Json& obj, const char* key);
std::optional<double> optional_number(const Json& obj, const char* key);
// A whole number within [min, max] given as a JSON number.
std::optional<std::int64_t> optional_integer(const Json& obj, const char* key, std::int64_t min, std::int64_t max);

// The signed-in user behind the bearer token; throws ApiError when the token is missing,
// unknown, expired or revoked.
struct AuthUser {
  std::string id;
  std::string token_hash;
};
AuthUser require_user(const ApiRequest& req, Connection& c);

// A `user_id` sent in a body or query must name the token's own user.
void check_user_id(const Json* sent, const AuthUser& user);
void check_user_id(const std::string* sent, const AuthUser& user);

// Adds one line to the user's activity (shown in the profile statistics).
void record_activity(Connection& c, const std::string& user_id, const char* feature);

}  // namespace veltrix
