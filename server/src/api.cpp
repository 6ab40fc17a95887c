/*
 * Builds the JSON replies that handlers return, checks request bodies field by field, maps a
 * bearer token to its user, and appends activity lines. Each check reports failure by throwing
 * ApiError with the message text. The field readers chain: required_* calls optional_*, which
 * calls optional_field, so an absent field and a null field are treated alike everywhere.
 */
#include "api.hpp"

#include <cmath>

#include "clock.hpp"
#include "crypto.hpp"

namespace veltrix {

// The status keeps its default of 200, and error_reply inherits it.
ApiReply json_reply(const Json& value) {
  ApiReply reply;
  reply.body = value.dump();
  return reply;
}

ApiReply error_reply(const std::string& message) {
  Json body = Json::object();
  body.set("error", message);
  return json_reply(body);
}

ApiReply success_reply() {
  ApiReply reply;
  // A fixed text, so no Json value needs to be built.
  reply.body = R"({"success":true})";
  return reply;
}

Json parse_body_object(const ApiRequest& req) {
  std::string why;
  auto value = parse_json(req.body, &why);
  if (!value) throw ApiError("请求体不是有效的 JSON：" + why);
  if (!value->is_object()) throw ApiError("请求体必须是 JSON 对象");
  return std::move(*value);
}

// Returns nullptr for a missing or null field. A present field of the wrong type throws rather
// than returning nullptr.
const Json* optional_field(const Json& obj, const char* key, Json::Type type, const char* type_name) {
  const Json* v = obj.find(key);
  if (!v || v->is_null()) return nullptr;
  if (v->type() != type) throw ApiError(std::string("字段 ") + key + " 应为" + type_name);
  return v;
}

std::optional<std::string> optional_string(const Json& obj, const char* key, std::size_t max_points) {
  const Json* v = optional_field(obj, key, Json::Type::String, "文本");
  if (!v) return std::nullopt;
  // The length is counted with utf8_length, not bytes.
  if (utf8_length(v->as_string()) > max_points)
    throw ApiError(std::string("字段 ") + key + " 过长（最多 " + std::to_string(max_points) + " 个字符）");
  return v->as_string();
}

std::string required_string(const Json& obj, const char* key, std::size_t max_points) {
  auto s = optional_string(obj, key, max_points);
  if (!s) throw ApiError(std::string("缺少字段 ") + key);
  return *s;
}

std::optional<double> optional_number(const Json& obj, const char* key) {
  const Json* v = optional_field(obj, key, Json::Type::Number, "数字");
  if (!v) return std::nullopt;
  return v->as_number();
}

double required_number(const Json& obj, const char* key) {
  auto n = optional_number(obj, key);
  if (!n) throw ApiError(std::string("缺少字段 ") + key);
  return *n;
}

std::optional<std::int64_t> optional_integer(const Json& obj, const char* key, std::int64_t min,
                                             std::int64_t max) {
  auto n = optional_number(obj, key);
  if (!n) return std::nullopt;
  // With min 1 and max 10: 3.5 fails the floor test, 0 fails the lower bound, and 10 passes.
  if (*n != std::floor(*n) || *n < static_cast<double>(min) || *n > static_cast<double>(max))
    throw ApiError(std::string("字段 ") + key + " 应为 " + std::to_string(min) + " 到 " +
                   std::to_string(max) + " 之间的整数");
  return static_cast<std::int64_t>(*n);
}

// Expired and unknown tokens fail with the same message. token_hash is kept in AuthUser so that
// logout and password change can target the current session.
AuthUser require_user(const ApiRequest& req, Connection& c) {
  if (req.bearer.empty()) throw ApiError("未登录");
  const std::string token_hash = sha256_hex(req.bearer);
  auto st = c.query("SELECT user_id FROM sessions WHERE token_hash = ?1 AND expires_at > ?2", token_hash,
                    now_ms());
  if (!st.step()) throw ApiError("登录已过期，请重新登录");
  return AuthUser{st.text(0), token_hash};
}

// A number is compared by its JSON text, so 42 must match the id "42".
void check_user_id(const Json* sent, const AuthUser& user) {
  if (!sent || sent->is_null()) return;
  std::string text;
  if (sent->is_string()) text = sent->as_string();
  else if (sent->is_number()) text = sent->dump();
  else throw ApiError("字段 user_id 应为文本");
  check_user_id(&text, user);
}

void check_user_id(const std::string* sent, const AuthUser& user) {
  // An empty string counts as not sent.
  if (!sent || sent->empty()) return;
  if (*sent != user.id) throw ApiError("无权访问其他用户的数据");
}

void record_activity(Connection& c, const std::string& user_id, const char* feature) {
  c.query("INSERT INTO activity (user_id, feature, created_at) VALUES (?1, ?2, ?3)", user_id,
          feature, now_ms())
      .run();
  // Keep the newest 1000 lines per user.
  c.query("DELETE FROM activity WHERE user_id = ?1 AND id <= "
          "(SELECT id FROM activity WHERE user_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET 1000)",
          user_id)
      .run();
}

}  // namespace veltrix
