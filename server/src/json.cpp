/*
 * Parses, checks and prints JSON values whose objects are ordered vectors of key-value pairs. One
 * recursive-descent Parser serves three entry points: parse_json builds values, check_json only
 * validates, and scan_json_object validates one object and returns each top-level member's raw
 * text. A null output pointer selects the validate-only path at every level, so one grammar drives
 * all three. Strings must be well-formed UTF-8 without NUL, nesting is capped by max_depth, and
 * the first error is kept with its position. dump_to and the UTF-8 helpers turn values back into
 * text and count or cut strings by code points.
 */
#include "json.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace veltrix {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is malformed
// (overlong forms, surrogates and code points above U+10FFFF are malformed).
std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // A NUL byte counts as malformed, so is_valid_utf8 rejects text with an embedded NUL.
  if (b0 < 0x80) return b0 == 0 ? 0 : 1;
  auto cont = [&](std::size_t k) {
    // Bounds-checked, so a sequence cut off at the end of the text is malformed.
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  // Lead bytes 0xC0 and 0xC1 fall outside this range and are rejected, since they could only start
  // overlong two-byte forms.
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 >= 0xA0) return 0;  // UTF-16 surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && b1 >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  // Also rejects stray continuation bytes (0x80 to 0xBF) and lead bytes above 0xF4.
  return 0;
}

// Encodes one code point as one to four bytes; the parser passes values up to 0x10FFFF, the
// largest a surrogate pair can give. Example: 0xE9 becomes 0xC3 0xA9.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Walks s_ with the cursor pos_; each parse method starts on its first character, leaves pos_ just
// past what it consumed, and returns false after recording an error.
class Parser {
 public:
  Parser(std::string_view text, std::size_t max_depth) : s_(text), max_depth_(max_depth) {}

  std::optional<Json> parse_document() {
    skip_space();
    Json value;
    if (!parse_value(&value, 0)) return std::nullopt;
    skip_space();
    // Any non-space text after one complete value fails the whole document.
    if (pos_ != s_.size()) return fail("多余的字符");
    return value;
  }

  // Checks the text is one JSON object and returns the raw text of each top-level member,
  // without building any values.
  std::optional<std::vector<RawMember>> scan_object() {
    skip_space();
    if (pos_ >= s_.size() || s_[pos_] != '{') return fail("不是 JSON 对象");
    ++pos_;
    std::vector<RawMember> members;
    skip_space();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
    } else {
      while (true) {
        skip_space();
        if (pos_ >= s_.size() || s_[pos_] != '"') return fail("缺少键名");
        RawMember m;
        if (!parse_string(&m.key)) return std::nullopt;
        skip_space();
        if (pos_ >= s_.size() || s_[pos_] != ':') return fail("缺少冒号");
        ++pos_;
        skip_space();
        const std::size_t start = pos_;
        // Member values start at depth 1, so an object inside a member counts as depth 2 against
        // max_depth; values are validated but not built.
        if (!parse_value(nullptr, 1)) return std::nullopt;
        // The raw text runs from the first to the last character of the value, without the
        // surrounding whitespace.
        m.raw = s_.substr(start, pos_ - start);
        members.push_back(std::move(m));
        skip_space();
        if (pos_ >= s_.size()) return fail("对象未结束");
        if (s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (s_[pos_] == '}') {
          ++pos_;
          break;
        }
        return fail("对象中缺少逗号");
      }
    }
    skip_space();
    if (pos_ != s_.size()) return fail("多余的字符");
    return members;
  }

  bool check_document() {
    skip_space();
    if (!parse_value(nullptr, 0)) return false;
    skip_space();
    if (pos_ != s_.size()) return failed("多余的字符");
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  std::nullopt_t fail(const char* what) {
    // Only the first message is kept, with the cursor position at the failure appended.
    if (error_.empty()) error_ = std::string(what) + "（位置 " + std::to_string(pos_) + "）";
    return std::nullopt;
  }
  bool failed(const char* what) {
    fail(what);
    return false;
  }

  void skip_space() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  bool literal(std::string_view word) {
    // Compares exactly, so "tru" or "nul" at the end of input fails as an unrecognized value.
    if (s_.substr(pos_, word.size()) != word) return failed("无法识别的值");
    pos_ += word.size();
    return true;
  }

  // `out` null: check only, build nothing.
  bool parse_value(Json* out, std::size_t depth) {
    if (pos_ >= s_.size()) return failed("内容不完整");
    switch (s_[pos_]) {
      // depth counts open containers, and the top-level object or array is depth 1; with max_depth
      // 64, an array nested 65 levels deep is rejected.
      case '{': return parse_object(out, depth + 1);
      case '[': return parse_array(out, depth + 1);
      case '"': {
        if (!out) return parse_string(nullptr);
        std::string text;
        if (!parse_string(&text)) return false;
        *out = Json(std::move(text));
        return true;
      }
      case 't': if (out) *out = Json(true); return literal("true");
      case 'f': if (out) *out = Json(false); return literal("false");
      case 'n': if (out) *out = Json(nullptr); return literal("null");
      // Any other character, including letters other than t, f and n, is tried as a number and
      // fails there.
      default: return parse_number(out);
    }
  }

  bool parse_object(Json* out, std::size_t depth) {
    if (depth > max_depth_) return failed("嵌套过深");
    ++pos_;  // '{'
    // Duplicate keys are all kept in order; Json::find later returns the last one.
    Json::Object members;
    skip_space();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      if (out) *out = Json(std::move(members));
      return true;
    }
    while (true) {
      skip_space();
      if (pos_ >= s_.size() || s_[pos_] != '"') return failed("缺少键名");
      std::string key;
      // In check-only mode the key is validated without being stored.
      if (!parse_string(out ? &key : nullptr)) return false;
      skip_space();
      if (pos_ >= s_.size() || s_[pos_] != ':') return failed("缺少冒号");
      ++pos_;
      skip_space();
      if (out) {
        Json value;
        if (!parse_value(&value, depth)) return false;
        members.emplace_back(std::move(key), std::move(value));
      } else if (!parse_value(nullptr, depth)) {
        return false;
      }
      skip_space();
      if (pos_ >= s_.size()) return failed("对象未结束");
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] == '}') {
        ++pos_;
        if (out) *out = Json(std::move(members));
        return true;
      }
      return failed("对象中缺少逗号");
    }
  }

  bool parse_array(Json* out, std::size_t depth) {
    if (depth > max_depth_) return failed("嵌套过深");
    ++pos_;  // '['
    Json::Array items;
    skip_space();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      if (out) *out = Json(std::move(items));
      return true;
    }
    while (true) {
      skip_space();
      if (out) {
        Json value;
        if (!parse_value(&value, depth)) return false;
        items.push_back(std::move(value));
      } else if (!parse_value(nullptr, depth)) {
        return false;
      }
      skip_space();
      if (pos_ >= s_.size()) return failed("数组未结束");
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] == ']') {
        ++pos_;
        if (out) *out = Json(std::move(items));
        return true;
      }
      return failed("数组中缺少逗号");
    }
  }

  bool hex4(std::uint32_t& value) {
    if (pos_ + 4 > s_.size()) return failed("转义不完整");
    value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9') value |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') value |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') value |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return failed("转义中的十六进制无效");
    }
    return true;
  }

  bool parse_string(std::string* out) {
    ++pos_;  // opening quote
    while (true) {
      // Copy a run of plain characters at once.
      const std::size_t start = pos_;
      while (pos_ < s_.size()) {
        const auto c = static_cast<unsigned char>(s_[pos_]);
        // Stops at a quote, a backslash, any control byte or any non-ASCII byte; everything before
        // it is appended as one run.
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos_;
      }
      if (out) out->append(s_.data() + start, pos_ - start);
      if (pos_ >= s_.size()) return failed("字符串未结束");
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      // Raw control characters, tab and newline included, must be escaped in JSON strings.
      if (c < 0x20) return failed("字符串中有控制字符");
      if (c >= 0x80) {
        // Non-ASCII bytes are copied only as whole, well-formed sequences.
        const std::size_t n = utf8_sequence_length(s_, pos_);
        if (n == 0) return failed("无效的 UTF-8");
        if (out) out->append(s_.data() + pos_, n);
        pos_ += n;
        continue;
      }
      // Escape sequence.
      if (++pos_ >= s_.size()) return failed("转义不完整");
      const char e = s_[pos_++];
      switch (e) {
        case '"': if (out) out->push_back('"'); break;
        case '\\': if (out) out->push_back('\\'); break;
        case '/': if (out) out->push_back('/'); break;
        case 'b': if (out) out->push_back('\b'); break;
        case 'f': if (out) out->push_back('\f'); break;
        case 'n': if (out) out->push_back('\n'); break;
        case 'r': if (out) out->push_back('\r'); break;
        case 't': if (out) out->push_back('\t'); break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!hex4(cp)) return false;
          // A low surrogate must follow a high one; on its own it is rejected.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return failed("孤立的低位代理");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (pos_ + 2 > s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u')
              return failed("孤立的高位代理");
            pos_ += 2;
            std::uint32_t low = 0;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return failed("代理对无效");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          if (cp == 0) return failed("字符串中有空字符");
          if (out) append_utf8(*out, cp);
          break;
        }
        default: return failed("未知的转义");
      }
    }
  }

  bool parse_number(Json* out) {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    // Follows the JSON grammar: an optional minus, then a single 0 or digits not starting with 0,
    // then an optional fraction and exponent. For "01" the 0 is parsed and the 1 then fails as
    // trailing text or a missing comma.
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    if (pos_ >= s_.size()) return failed("无法识别的值");
    if (s_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      return failed("无法识别的值");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return failed("小数点后缺少数字");
    }
    const bool exponent = pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E');
    if (exponent) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (digits() == 0) return failed("指数缺少数字");
    }
    // Without an exponent and with at most 300 digits a number cannot overflow: nothing to check.
    if (!out && !exponent && pos_ - start <= 300) return true;
    // from_chars must consume exactly the scanned span; anything else fails as out of range.
    double value = 0;
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
      // Underflow to zero or a subnormal is harmless; overflow has no JSON form.
      value = std::strtod(std::string(first, last).c_str(), nullptr);
      if (!std::isfinite(value)) return failed("数字超出范围");
    } else if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
      return failed("数字超出范围");
    }
    if (out) *out = Json(value);
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t max_depth_;
  std::string error_;
};

void dump_number(std::string& out, double d) {
  char buf[32];
  // NaN and infinities have no JSON form and are written as null.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Whole numbers within the exact range print as integers (times in milliseconds stay readable).
  if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) {
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
    out.append(buf, r.ptr);
    return;
  }
  // Other values use the shortest form that reads back as the same double, such as 2.5.
  const auto r = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, r.ptr);
}

}  // namespace

const Json* Json::find(std::string_view key) const {
  if (!is_object()) return nullptr;
  const auto& members = as_object();
  // Searches from the back, so when parsing kept duplicate keys the last one wins.
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

// Replaces the last match and erases earlier duplicates: for members [a, b, a], set("a", v) leaves
// [b, a] with a = v, so the key keeps its last position.
Json& Json::set(std::string_view key, Json value) {
  auto& members = as_object();
  std::size_t found = members.size();
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].first == key) found = i;
  if (found == members.size()) {
    members.emplace_back(std::string(key), std::move(value));
    return members.back().second;
  }
  members[found].second = std::move(value);
  // Drop earlier duplicates so the record holds the key once.
  for (std::size_t i = found; i-- > 0;)
    if (members[i].first == key) {
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
      // Each erase before found shifts it one place left.
      --found;
    }
  return members[found].second;
}

void Json::erase(std::string_view key) {
  auto& members = as_object();
  // Removes every member with the key, duplicates included.
  std::erase_if(members, [&](const Member& m) { return m.first == key; });
}

std::string Json::dump() const {
  std::string out;
  dump_to(out);
  return out;
}

void Json::dump_to(std::string& out) const {
  switch (type()) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += as_bool() ? "true" : "false"; break;
    case Type::Number: dump_number(out, as_number()); break;
    case Type::String: append_json_string(out, as_string()); break;
    case Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : as_array()) {
        if (!first) out.push_back(',');
        first = false;
        item.dump_to(out);
      }
      out.push_back(']');
      break;
    }
    case Type::Object: {
      out.push_back('{');
      bool first = true;
      // Members print in stored order, duplicates included.
      for (const auto& [key, value] : as_object()) {
        if (!first) out.push_back(',');
        first = false;
        append_json_string(out, key);
        out.push_back(':');
        value.dump_to(out);
      }
      out.push_back('}');
      break;
    }
  }
}

std::optional<std::vector<RawMember>> scan_json_object(std::string_view text, std::string* error,
                                                       std::size_t max_depth) {
  Parser parser(text, max_depth);
  auto members = parser.scan_object();
  // The error string is written only on failure and only when the pointer is non-null.
  if (!members && error) *error = parser.error();
  return members;
}

bool check_json(std::string_view text, std::string* error, std::size_t max_depth) {
  Parser parser(text, max_depth);
  const bool ok = parser.check_document();
  if (!ok && error) *error = parser.error();
  return ok;
}

std::optional<Json> parse_json(std::string_view text, std::string* error, std::size_t max_depth) {
  Parser parser(text, max_depth);
  auto value = parser.parse_document();
  if (!value && error) *error = parser.error();
  return value;
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xF]);
    }
  }
  // Flushes the run that follows the last escaped byte.
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

std::string json_quote(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

// Empty text is valid; any malformed sequence or NUL byte fails.
bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_sequence_length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Counts the bytes that are not continuation bytes, which equals the code-point count for
// well-formed UTF-8; "héllo" gives 5 for its 6 bytes.
std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Cuts just before the lead byte of code point number max_points + 1, so a multi-byte character is
// never split; utf8_prefix("héllo", 2) is "hé" (3 bytes), and text with no more than max_points
// code points comes back whole.
std::string_view utf8_prefix(std::string_view text, std::size_t max_points) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == max_points) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

}  // namespace veltrix
