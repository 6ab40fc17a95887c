// A small JSON value with a strict parser and a compact writer.
// The parser never throws on bad input: it reports an error text instead, bounds nesting depth
// and accepts only well-formed UTF-8, so request bodies cannot crash or confuse the service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace veltrix {

class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;
  enum class Type { Null, Bool, Number, String, Array, Object };

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : value_(b) {}
  Json(double d) : value_(d) {}
  Json(int i) : value_(static_cast<double>(i)) {}
  Json(long i) : value_(static_cast<double>(i)) {}
  Json(long long i) : value_(static_cast<double>(i)) {}
  Json(const char* s) : value_(std::string(s)) {}
  Json(std::string s) : value_(std::move(s)) {}
  Json(std::string_view s) : value_(std::string(s)) {}
  Json(Array a) : value_(std::move(a)) {}
  Json(Object o) : value_(std::move(o)) {}

  static Json object() { return Json(Object{}); }
  static Json array() { return Json(Array{}); }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool is_null() const { return type() == Type::Null; }
  bool is_bool() const { return type() == Type::Bool; }
  bool is_number() const { return type() == Type::Number; }
  bool is_string() const { return type() == Type::String; }
  bool is_array() const { return type() == Type::Array; }
  bool is_object() const { return type() == Type::Object; }

  bool as_bool() const { return std::get<bool>(value_); }
  double as_number() const { return std::get<double>(value_); }
  const std::string& as_string() const { return std::get<std::string>(value_); }
  const Array& as_array() const { return std::get<Array>(value_); }
  Array& as_array() { return std::get<Array>(value_); }
  const Object& as_object() const { return std::get<Object>(value_); }
  Object& as_object() { return std::get<Object>(value_); }

  // Member lookup on an object; the last occurrence wins, as in the browsers' JSON.parse.
  const Json* find(std::string_view key) const;
  // Sets (replacing every earlier occurrence) or appends a member; the value must be an object.
  Json& set(std::string_view key, Json value);
  void erase(std::string_view key);
  void push(Json value) { as_array().push_back(std::move(value)); }

  std::string dump() const;
  void dump_to(std::string& out) const;

 private:
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

// Parses a whole text as one JSON value. On failure returns nothing and, when given, fills `error`.
std::optional<Json> parse_json(std::string_view text, std::string* error = nullptr,
                               std::size_t max_depth = 128);

// A member of a top-level object as the raw JSON text of its value.
struct RawMember {
  std::string key;
  std::string_view raw;
};
// Checks that the whole text is one JSON object (without building it) and returns its members
// in order; large bodies are checked this way and their parts stored exactly as sent.
std::optional<std::vector<RawMember>> scan_json_object(std::string_view text, std::string* error = nullptr,
                                                       std::size_t max_depth = 128);
// Checks that the whole text is one JSON value, building nothing.
bool check_json(std::string_view text, std::string* error = nullptr, std::size_t max_depth = 128);

// Appends `text` as a quoted, escaped JSON string.
void append_json_string(std::string& out, std::string_view text);
std::string json_quote(std::string_view text);

// True when `text` is well-formed UTF-8 without NUL bytes.
bool is_valid_utf8(std::string_view text);
// Number of Unicode code points of well-formed UTF-8 text.
std::size_t utf8_length(std::string_view text);
// The first `max_points` code points of well-formed UTF-8 text.
std::string_view utf8_prefix(std::string_view text, std::size_t max_points);

}  // namespace veltrix
