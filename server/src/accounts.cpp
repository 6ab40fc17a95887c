/*
 * Implements the /api/auth/ endpoints: registration, sign-in, the current user, sign-out, profile
 * edits, password change, account deletion and profile statistics. It also holds the shared
 * helpers that build the user record and issue tokens. Each handler checks its JSON body before
 * taking a database connection, and most resolve the caller from the bearer token through
 * require_user. Writes that span several statements run inside one Transaction that is committed
 * only after the reply has been built. Registration and login run the same sign-in sequence:
 * count_sign_in, issue_token, record_activity, then signed_in_reply.
 */
#include "accounts.hpp"

#include <cstdio>

#include "clock.hpp"
#include "crypto.hpp"
#include "router.hpp"

namespace veltrix {

namespace {

// The password minimum is counted with utf8_length, not bytes. kMaxPassword and kMaxUsername are
// the max_points limits given to required_string and optional_string.
constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 256;
constexpr std::size_t kMaxUsername = 50;

// Removes leading and trailing spaces, tabs, CR and LF only, so "  a b \n" becomes "a b". Inner
// whitespace is kept.
std::string trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // An empty or all-whitespace string returns here, because otherwise last would also be npos and
  // the substr arithmetic would not hold.
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Flags bytes below 0x20 and DEL. The unsigned cast keeps the bytes of multi-byte UTF-8 characters
// (0x80 and above, negative as char) from counting as control characters.
bool has_control_characters(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// A plain address check: one "@", a non-empty local part, a dotted domain, no spaces.
std::string normalised_email(const Json& body) {
  // The address is trimmed first, so surrounding whitespace never fails the space test. Only ASCII
  // A-Z are lowercased, which leaves non-ASCII bytes untouched; the stored and looked-up form is
  // this lowercase text.
  std::string email = trim(required_string(body, "email", 254));
  for (char& c : email)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const auto at = email.find('@');
  const bool ok = at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
                  email.find(' ') == std::string::npos && !has_control_characters(email) &&
                  email.find('.', at + 2) != std::string::npos && email.back() != '.';
  if (!ok) throw ApiError("邮箱格式不正确");
  return email;
}

// The password is neither trimmed nor case-folded, so spaces count toward the six-character
// minimum. The upper bound comes from required_string.
std::string checked_password(const Json& body, const char* key) {
  const std::string password = required_string(body, key, kMaxPassword);
  if (utf8_length(password) < kMinPassword) throw ApiError("密码至少6位");
  return password;
}

// A missing username becomes an empty string, which registration accepts. do_update_profile
// rejects an empty name itself. Trimming runs before the control-character check, so a trailing
// newline is removed rather than refused.
std::string checked_username(const std::optional<std::string>& raw) {
  std::string name = trim(raw.value_or(""));
  if (has_control_characters(name)) throw ApiError("用户名包含无效字符");
  return name;
}

// 1023 gives "1023 B", 1536 gives "1.5 KB" and 3145728 gives "3.0 MB". Anything at or above 1 MB
// stays in MB.
std::string size_formatted(std::int64_t bytes) {
  char buf[32];
  if (bytes < 1024) std::snprintf(buf, sizeof buf, "%lld B", static_cast<long long>(bytes));
  else if (bytes < 1024 * 1024) std::snprintf(buf, sizeof buf, "%.1f KB", static_cast<double>(bytes) / 1024.0);
  else std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return buf;
}

// All validation and the password hash are done before a connection is taken, so a refused body
// never touches the database.
ApiReply do_register(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string email = normalised_email(body);
  const std::string password = checked_password(body, "password");
  const std::string username = checked_username(optional_string(body, "username", kMaxUsername));
  const std::string hash = hash_password(password);  // slow on purpose; outside the transaction

  auto c = ctx.db.acquire();
  Transaction tx(*c);
  // The duplicate check runs inside the transaction, before any row is written.
  if (c->query("SELECT 1 FROM users WHERE email = ?1", email).step()) throw ApiError("该邮箱已注册");
  const std::string id = new_id();
  c->query("INSERT INTO users (id, email, username, password_hash, created_at) VALUES (?1, ?2, ?3, ?4, ?5)",
           id, email, username, hash, now_ms())
      .run();
  // The sign-in is counted before signed_in_reply, so the returned user already shows last_login
  // and the raised visit_count.
  count_sign_in(*c, id);
  const std::string token = issue_token(*c, id, ctx.settings.token_days);
  record_activity(*c, id, "注册");
  auto reply = signed_in_reply(*c, id, token);
  tx.commit();
  return reply;
}

// The password is only length-bounded here, not held to the minimum, so a too-short entry simply
// fails verification with the generic message.
ApiReply do_login(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string email = normalised_email(body);
  const std::string password = required_string(body, "password", kMaxPassword);

  auto c = ctx.db.acquire();
  std::string id, hash;
  {
    auto st = c->query("SELECT id, password_hash FROM users WHERE email = ?1", email);
    // A user row with a NULL password_hash leaves id empty and is handled exactly like an unknown
    // address.
    if (st.step() && !st.is_null(1)) {
      id = st.text(0);
      hash = st.text(1);
    }
  }
  // The same work for unknown addresses, so timing does not tell which addresses exist.
  if (id.empty()) verify_dummy_password(password);
  // Unknown address and wrong password give one identical message.
  if (id.empty() || !verify_password(hash, password)) throw ApiError("邮箱或密码错误");

  // The transaction opens only after the password has been verified, so failed attempts write
  // nothing.
  Transaction tx(*c);
  count_sign_in(*c, id);
  const std::string token = issue_token(*c, id, ctx.settings.token_days);
  record_activity(*c, id, "登录");
  auto reply = signed_in_reply(*c, id, token);
  tx.commit();
  return reply;
}

// Every call counts one visit. The update and the read that follows are separate statements
// without a transaction.
ApiReply do_me(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  c->query("UPDATE users SET visit_count = visit_count + 1 WHERE id = ?1", user.id).run();
  Json out = Json::object();
  out.set("success", true);
  out.set("user", user_json(*c, user.id));
  return json_reply(out);
}

// Only the session of the presented token is deleted; the user's other sessions stay valid.
ApiReply do_logout(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  c->query("DELETE FROM sessions WHERE token_hash = ?1", user.token_hash).run();
  return success_reply();
}

// An absent or null avatar_url or bio leaves that column unchanged. An empty string is accepted
// and stored, which clears it.
ApiReply do_update_profile(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string username = checked_username(required_string(body, "username", kMaxUsername));
  if (username.empty()) throw ApiError("请输入用户名");
  const auto avatar = optional_string(body, "avatar_url", 2048);
  if (avatar && !avatar->empty() && avatar->rfind("https://", 0) != 0 && avatar->rfind("http://", 0) != 0)
    throw ApiError("头像地址必须以 http:// 或 https:// 开头");
  if (avatar && has_control_characters(*avatar)) throw ApiError("头像地址包含无效字符");
  const auto bio = optional_string(body, "bio", 500);

  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  // The username, the optional columns and the activity line are committed together. The reply is
  // read from the same uncommitted rows.
  Transaction tx(*c);
  c->query("UPDATE users SET username = ?2 WHERE id = ?1", user.id, username).run();
  if (avatar) c->query("UPDATE users SET avatar_url = ?2 WHERE id = ?1", user.id, *avatar).run();
  if (bio) c->query("UPDATE users SET bio = ?2 WHERE id = ?1", user.id, *bio).run();
  record_activity(*c, user.id, "编辑资料");
  Json out = Json::object();
  out.set("success", true);
  out.set("user", user_json(*c, user.id));
  tx.commit();
  return json_reply(out);
}

// The old password is checked against the stored hash, and the new one must meet the minimum. Both
// slow hash steps finish before the transaction opens.
ApiReply do_change_password(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const std::string old_password = required_string(body, "oldPassword", kMaxPassword);
  const std::string new_password = checked_password(body, "newPassword");

  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  std::string hash;
  {
    auto st = c->query("SELECT password_hash FROM users WHERE id = ?1", user.id);
    // A NULL hash marks an account without a password, which cannot change one here.
    if (!st.step() || st.is_null(0)) throw ApiError("该账户未设置密码");
    hash = st.text(0);
  }
  if (!verify_password(hash, old_password)) throw ApiError("原密码错误");
  const std::string new_hash = hash_password(new_password);

  Transaction tx(*c);
  c->query("UPDATE users SET password_hash = ?2 WHERE id = ?1", user.id, new_hash).run();
  // Every other sign-in of this account ends; the page that made the change stays signed in.
  c->query("DELETE FROM sessions WHERE user_id = ?1 AND token_hash <> ?2", user.id, user.token_hash).run();
  record_activity(*c, user.id, "修改密码");
  tx.commit();
  return success_reply();
}

ApiReply do_delete_account(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  Transaction tx(*c);
  // Sessions and every stored record of the user go with it (foreign keys cascade).
  c->query("DELETE FROM users WHERE id = ?1", user.id).run();
  tx.commit();
  return success_reply();
}

// Each block scopes its own statement and adds one section to stats. The queries run without a
// transaction.
ApiReply do_profile_stats(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const std::int64_t now = now_ms();
  Json stats = Json::object();
  {
    auto st = c->query("SELECT created_at, login_count FROM users WHERE id = ?1", user.id);
    if (!st.step()) throw ApiError("登录已过期，请重新登录");
    // Whole days by integer division: an account created 36 hours ago reports 1.
    stats.set("daysSinceJoin", static_cast<long long>((now - st.int64(0)) / 86400000));
    stats.set("loginCount", static_cast<long long>(st.int64(1)));
  }
  {
    auto st = c->query("SELECT COUNT(*) FROM activity WHERE user_id = ?1", user.id);
    // COUNT(*) always yields exactly one row, so the step result needs no check.
    st.step();
    stats.set("totalFeatureUses", static_cast<long long>(st.int64(0)));
  }
  {
    Json brain = Json::object();
    // Without a brain row the section still carries hasBrain, size 0 and a dash, but no updatedAt.
    auto st = c->query("SELECT size, updated_at FROM brain_states WHERE user_id = ?1", user.id);
    if (st.step()) {
      brain.set("hasBrain", true);
      brain.set("size", static_cast<long long>(st.int64(0)));
      brain.set("sizeFormatted", size_formatted(st.int64(0)));
      brain.set("updatedAt", iso_time(st.int64(1)));
    } else {
      brain.set("hasBrain", false);
      brain.set("size", 0);
      brain.set("sizeFormatted", "—");
    }
    stats.set("brainStats", std::move(brain));
  }
  {
    Json usage = Json::array();
    // Ties in count are ordered by feature name, so the list order is stable between calls.
    auto st = c->query(
        "SELECT feature, COUNT(*) AS n FROM activity WHERE user_id = ?1 GROUP BY feature "
        "ORDER BY n DESC, feature ASC",
        user.id);
    while (st.step()) {
      Json row = Json::object();
      row.set("feature_used", st.text(0));
      row.set("count", static_cast<long long>(st.int64(1)));
      usage.push(std::move(row));
    }
    stats.set("usageByFeature", std::move(usage));
  }
  {
    Json recent = Json::array();
    // The newest 50 activity lines by id.
    auto st = c->query(
        "SELECT feature, created_at FROM activity WHERE user_id = ?1 ORDER BY id DESC LIMIT 50", user.id);
    while (st.step()) {
      Json row = Json::object();
      row.set("feature_used", st.text(0));
      row.set("created_at", iso_time(st.int64(1)));
      recent.push(std::move(row));
    }
    stats.set("recentActivity", std::move(recent));
  }
  Json out = Json::object();
  out.set("success", true);
  out.set("stats", std::move(stats));
  return json_reply(out);
}

}  // namespace

// Throws when the row is gone, for example after the account was deleted. A nonzero is_admin
// becomes true, and a NULL last_login becomes JSON null.
Json user_json(Connection& c, const std::string& user_id) {
  auto st = c.query(
      "SELECT id, email, username, is_admin, avatar_url, bio, created_at, last_login, visit_count "
      "FROM users WHERE id = ?1",
      user_id);
  if (!st.step()) throw ApiError("账户不存在");
  Json user = Json::object();
  user.set("id", st.text(0));
  user.set("email", st.text(1));
  user.set("username", st.text(2));
  user.set("is_admin", st.int64(3) != 0);
  user.set("avatar_url", st.text(4));
  user.set("bio", st.text(5));
  user.set("created_at", iso_time(st.int64(6)));
  user.set("last_login", st.is_null(7) ? Json(nullptr) : Json(iso_time(st.int64(7))));
  user.set("visit_count", static_cast<long long>(st.int64(8)));
  return user;
}

// The plain token is returned only to the caller. The session row keeps sha256_hex(token), which
// require_user recomputes from the bearer header. With valid_days 30, expires_at is now +
// 2,592,000,000 ms.
std::string issue_token(Connection& c, const std::string& user_id, int valid_days) {
  const std::string token = new_token();
  const std::int64_t now = now_ms();
  c.query("INSERT INTO sessions (token_hash, user_id, created_at, expires_at) VALUES (?1, ?2, ?3, ?4)",
          sha256_hex(token), user_id, now, now + static_cast<std::int64_t>(valid_days) * 86400000)
      .run();
  // Expired sessions of this user are of no further use.
  c.query("DELETE FROM sessions WHERE user_id = ?1 AND expires_at <= ?2", user_id, now).run();
  return token;
}

// The three columns are updated in one statement.
void count_sign_in(Connection& c, const std::string& user_id) {
  c.query(
       "UPDATE users SET last_login = ?2, login_count = login_count + 1, visit_count = visit_count + 1 "
       "WHERE id = ?1",
       user_id, now_ms())
      .run();
}

// The user record is re-read through user_json, so it reflects every earlier write on this
// connection.
ApiReply signed_in_reply(Connection& c, const std::string& user_id, const std::string& token) {
  Json out = Json::object();
  out.set("success", true);
  out.set("token", token);
  out.set("user", user_json(c, user_id));
  return json_reply(out);
}

// All eight account routes use the small body limit.
void add_account_routes(Router& router) {
  router.add("POST", "/api/auth/register", kSmallBody, do_register);
  router.add("POST", "/api/auth/login", kSmallBody, do_login);
  router.add("GET", "/api/auth/me", kSmallBody, do_me);
  router.add("POST", "/api/auth/logout", kSmallBody, do_logout);
  router.add("PUT", "/api/auth/profile", kSmallBody, do_update_profile);
  router.add("PUT", "/api/auth/password", kSmallBody, do_change_password);
  router.add("DELETE", "/api/auth/delete-account", kSmallBody, do_delete_account);
  router.add("GET", "/api/auth/profile/stats", kSmallBody, do_profile_stats);
}

}  // namespace veltrix
