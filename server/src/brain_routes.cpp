// The stored brain (/api/brain/state, /api/brain/init), monologue and dream copies, the offline
// sync categories, saved cases and heart-rate-variability statistics. Every row belongs to the
// token's user; no request names another user.
#include <charconv>

#include "clock.hpp"
#include "crypto.hpp"
#include "default_brain_state.hpp"
#include "router.hpp"

namespace veltrix {

namespace {

// The record limit applies to a record's compact dump, not to the request body. The journal cap is
// per user and per kind.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr std::size_t kMaxRecordsPerPost = 2000;
constexpr int kKeepJournal = 10000;

// A missing or empty limit gives fallback. Trailing characters, non-numbers, zero or negative
// values throw. Values above max are clamped, so "900" returns 500 for list_journal, while "10x"
// throws.
int limit_param(const ApiRequest& req, int fallback, int max) {
  auto it = req.query.find("limit");
  if (it == req.query.end() || it->second.empty()) return fallback;
  int value = 0;
  const auto& s = it->second;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || value < 1) throw ApiError("limit 应为正整数");
  return std::min(value, max);
}

// ---- brain state ----

ApiReply do_get_state(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  auto st = c->query("SELECT state, updated_at, revision FROM brain_states WHERE user_id = ?1", user.id);
  if (!st.step()) return success_reply();  // no `state`: the page starts a fresh brain
  // The stored text is already compact JSON; it is sent as it is.
  ApiReply reply;
  // The reserve covers the state plus the fixed keys, the quoted time and the revision number.
  const std::string_view state = st.text_view(0);
  reply.body.reserve(state.size() + 96);
  reply.body += R"({"success":true,"state":)";
  reply.body += state;
  reply.body += R"(,"updatedAt":)";
  // append_json_string adds the quotes and escaping around the time text.
  append_json_string(reply.body, iso_time(st.int64(1)));
  reply.body += R"(,"revision":)";
  reply.body += std::to_string(st.int64(2));
  reply.body += '}';
  return reply;
}

// Stores the state as one row in one transaction: parallel saves never mix, the last one wins whole.
Json store_state(Connection& c, const std::string& user_id, std::string_view text) {
  // The first save inserts revision 1, and each later save adds one, so revision counts the saves.
  // It is read back inside the same transaction, so it belongs to this write.
  const std::int64_t now = now_ms();
  Transaction tx(c);
  c.query(
       "INSERT INTO brain_states (user_id, state, size, revision, created_at, updated_at) "
       "VALUES (?1, ?2, ?3, 1, ?4, ?4) "
       "ON CONFLICT(user_id) DO UPDATE SET state = excluded.state, size = excluded.size, "
       "revision = brain_states.revision + 1, updated_at = excluded.updated_at",
       user_id, Borrowed{text}, static_cast<std::int64_t>(text.size()), now)
      .run();
  std::int64_t revision = 0;
  {
    auto st = c.query("SELECT revision FROM brain_states WHERE user_id = ?1", user_id);
    // The step is not checked because the row was written just above in this transaction.
    st.step();
    revision = st.int64(0);
  }
  record_activity(c, user_id, "大脑备份");
  tx.commit();
  Json out = Json::object();
  out.set("success", true);
  out.set("updatedAt", iso_time(now));
  out.set("revision", static_cast<long long>(revision));
  return out;
}

ApiReply do_put_state(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  // States run to megabytes: the body is checked without building it, and the state is stored
  // exactly as sent.
  std::string why;
  // When the scan fails, check_json separates valid JSON that is not an object from malformed
  // text, which gives two different messages.
  const auto members = scan_json_object(req.body, &why);
  if (!members) {
    if (check_json(req.body)) throw ApiError("请求体必须是 JSON 对象");
    throw ApiError("请求体不是有效的 JSON：" + why);
  }
  const RawMember* state = nullptr;
  // If "state" appears more than once, the last occurrence is used.
  for (const auto& m : *members)
    if (m.key == "state") state = &m;
  if (!state || state->raw == "null") throw ApiError("缺少字段 state");
  // A raw value is an object only when it starts with "{". Arrays, strings and numbers are refused
  // here, and null was refused above.
  if (state->raw.front() != '{') throw ApiError("字段 state 应为对象");
  return json_reply(store_state(*c, user.id, state->raw));
}

ApiReply do_init(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  // This early check gives a quick refusal. The DO NOTHING insert and the changes() test cover the
  // case where two inits race past it.
  if (c->query("SELECT 1 FROM brain_states WHERE user_id = ?1", user.id).step()) throw ApiError("大脑已存在");
  const Json state = default_brain_state(user.id, now_ms());
  const std::int64_t now = now_ms();
  Transaction tx(*c);
  c->query("INSERT INTO brain_states (user_id, state, size, revision, created_at, updated_at) "
           "VALUES (?1, ?2, ?3, 1, ?4, ?4) ON CONFLICT(user_id) DO NOTHING",
           user.id, state.dump(), static_cast<std::int64_t>(state.dump().size()), now)
      .run();
  if (c->changes() == 0) throw ApiError("大脑已存在");  // a parallel init won
  record_activity(*c, user.id, "大脑初始化");
  tx.commit();
  Json out = Json::object();
  out.set("success", true);
  out.set("state", state);
  out.set("updatedAt", iso_time(now));
  return json_reply(out);
}

// ---- monologues and dreams ----

std::int64_t record_time(const Json& record, std::int64_t fallback) {
  // A millisecond value such as 1700000000000 is kept. A value in seconds such as 1700000000 falls
  // below the range and gets fallback.
  const Json* t = record.find("timestamp");
  // Only plausible times (2001..2100) are taken from the record.
  if (t && t->is_number() && t->as_number() > 978307200000.0 && t->as_number() < 4102444800000.0)
    return static_cast<std::int64_t>(t->as_number());
  return fallback;
}

// The digest is taken from the record as sent, before createdAt is added, so a re-sent record
// yields the same digest. saved adds changes(), so an insert that OR IGNORE skipped adds nothing.
ApiReply store_journal(const ApiRequest& req, ApiContext& ctx, const char* kind, const char* field,
                       const char* feature) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  const Json* list = optional_field(body, field, Json::Type::Array, "数组");
  if (!list) throw ApiError(std::string("缺少字段 ") + field);
  if (list->as_array().size() > kMaxRecordsPerPost) throw ApiError("一次最多同步 2000 条记录");

  // Check every record before storing any.
  struct Row {
    std::string digest, text;
    std::int64_t created_at;
  };
  std::vector<Row> rows;
  const std::int64_t now = now_ms();
  for (const Json& item : list->as_array()) {
    if (!item.is_object()) throw ApiError("每条记录都应为对象");
    // Only monologues need non-empty text; a dream may be any object.
    if (std::string(kind) == "monologue") {
      const Json* text = item.find("text");
      if (!text || !text->is_string() || text->as_string().empty()) throw ApiError("独白记录缺少文本");
    }
    const std::string original = item.dump();
    if (original.size() > kMaxRecordBytes) throw ApiError("单条记录过大");
    Json record = item;
    const std::int64_t created = record_time(item, now);
    const Json* existing = record.find("createdAt");
    // createdAt is added only when the record lacks a string one. It is derived from the timestamp
    // field or from the time of the request.
    if (!existing || !existing->is_string()) record.set("createdAt", iso_time(created));
    rows.push_back(Row{sha256_hex(original), record.dump(), created});
  }

  Transaction tx(*c);
  long long saved = 0;
  for (const Row& row : rows) {
    c->query("INSERT OR IGNORE INTO journal (user_id, kind, digest, record, created_at) VALUES (?1, ?2, ?3, ?4, ?5)",
             user.id, kind, row.digest, row.text, row.created_at)
        .run();
    saved += c->changes();
  }
  // Runs after the inserts, so the newest kKeepJournal rows of this user and kind are kept, new
  // ones included.
  c->query("DELETE FROM journal WHERE user_id = ?1 AND kind = ?2 AND id NOT IN "
           "(SELECT id FROM journal WHERE user_id = ?1 AND kind = ?2 ORDER BY created_at DESC, id DESC LIMIT ?3)",
           user.id, kind, kKeepJournal)
      .run();
  // A post in which every record was already stored adds no activity line.
  if (saved > 0) record_activity(*c, user.id, feature);
  tx.commit();
  Json out = Json::object();
  out.set("success", true);
  // For example, 5 records sent with 3 already stored give received 5 and saved 2.
  out.set("received", static_cast<long long>(rows.size()));
  out.set("saved", saved);
  return json_reply(out);
}

ApiReply list_journal(const ApiRequest& req, ApiContext& ctx, const char* kind, const char* field) {
  // The limit is parsed before a connection is taken. The default is 20 and the cap 500.
  const int limit = limit_param(req, 20, 500);
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  auto st = c->query("SELECT record FROM journal WHERE user_id = ?1 AND kind = ?2 "
                     "ORDER BY created_at DESC, id DESC LIMIT ?3",
                     user.id, kind, limit);
  ApiReply reply;
  // The stored record texts are spliced in unparsed. field names the array key, such as "dreams".
  reply.body = std::string(R"({"success":true,")") + field + R"(":[)";
  bool first = true;
  while (st.step()) {
    if (!first) reply.body += ',';
    first = false;
    reply.body += st.text(0);
  }
  reply.body += "]}";
  return reply;
}

// ---- offline sync categories ----

// Brain state and neural profile keep the newest copy only; knowledge and narrative keep every
// distinct entry (a re-sent entry is stored once).
ApiReply store_sync(const ApiRequest& req, ApiContext& ctx, const char* category, bool newest_only) {
  // The whole body is stored as it came, as any valid JSON value. For newest-only categories the
  // earlier rows are deleted first in the same transaction, so one row remains. Other categories
  // keep up to 5000 rows, newest by id.
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  std::string why;
  if (!check_json(req.body, &why)) throw ApiError("请求体不是有效的 JSON：" + why);
  const std::string& text = req.body;
  Transaction tx(*c);
  if (newest_only) c->query("DELETE FROM sync_entries WHERE user_id = ?1 AND category = ?2", user.id, category).run();
  c->query("INSERT OR IGNORE INTO sync_entries (user_id, category, digest, body, created_at) "
           "VALUES (?1, ?2, ?3, ?4, ?5)",
           user.id, category, sha256_hex(text), Borrowed{text}, now_ms())
      .run();
  c->query("DELETE FROM sync_entries WHERE user_id = ?1 AND category = ?2 AND id NOT IN "
           "(SELECT id FROM sync_entries WHERE user_id = ?1 AND category = ?2 ORDER BY id DESC LIMIT 5000)",
           user.id, category)
      .run();
  record_activity(*c, user.id, "离线同步");
  tx.commit();
  return success_reply();
}

// ---- cases ----

ApiReply do_save_case(const ApiRequest& req, ApiContext& ctx) {
  // A missing category is stored as an empty string. Only the newest 1000 cases per user are kept,
  // and the reply carries the id of the new row.
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  const Json* data = optional_field(body, "caseData", Json::Type::Object, "对象");
  if (!data) throw ApiError("缺少字段 caseData");
  const std::string category = optional_string(body, "category", 64).value_or("");
  Transaction tx(*c);
  c->query("INSERT INTO cases (user_id, category, case_data, created_at) VALUES (?1, ?2, ?3, ?4)", user.id,
           category, data->dump(), now_ms())
      .run();
  const long long id = c->last_insert_rowid();
  c->query("DELETE FROM cases WHERE user_id = ?1 AND id NOT IN "
           "(SELECT id FROM cases WHERE user_id = ?1 ORDER BY id DESC LIMIT 1000)",
           user.id)
      .run();
  record_activity(*c, user.id, "病例保存");
  tx.commit();
  Json out = Json::object();
  out.set("success", true);
  out.set("id", id);
  return json_reply(out);
}

// ---- heart-rate variability statistics ----

ApiReply do_get_hrv(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  auto st = c->query("SELECT stats, sessions, updated_at FROM hrv_stats WHERE user_id = ?1", user.id);
  if (!st.step()) return success_reply();  // nothing stored: no fields to merge
  // stats and sessions are spliced in as stored JSON text. json_quote wraps the time in quotes.
  ApiReply reply;
  reply.body = R"({"success":true,"stats":)" + st.text(0) + R"(,"sessions":)" + st.text(1) +
               R"(,"updatedAt":)" + json_quote(iso_time(st.int64(2))) + "}";
  return reply;
}

// Sending no sessions stores an empty array and replaces the earlier list. With 120 sessions, from
// is 70 and indices 70 to 119 are kept.
ApiReply do_put_hrv(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  const Json* stats = optional_field(body, "stats", Json::Type::Object, "对象");
  if (!stats) throw ApiError("缺少字段 stats");
  const Json* sessions = optional_field(body, "sessions", Json::Type::Array, "数组");
  Json kept = Json::array();
  if (sessions) {
    const auto& all = sessions->as_array();
    const std::size_t from = all.size() > 50 ? all.size() - 50 : 0;  // the last 50
    for (std::size_t i = from; i < all.size(); ++i) kept.push(all[i]);
  }
  Transaction tx(*c);
  c->query("INSERT INTO hrv_stats (user_id, stats, sessions, updated_at) VALUES (?1, ?2, ?3, ?4) "
           "ON CONFLICT(user_id) DO UPDATE SET stats = excluded.stats, sessions = excluded.sessions, "
           "updated_at = excluded.updated_at",
           user.id, stats->dump(), kept.dump(), now_ms())
      .run();
  record_activity(*c, user.id, "心率变异性训练");
  tx.commit();
  return success_reply();
}

}  // namespace

void add_brain_routes(Router& router, const Settings& settings) {
  // Routes that take whole states or bulk records use settings.max_state_body. Cases and HRV
  // writes take the medium limit, and reads take the small one.
  const std::size_t large = settings.max_state_body;
  router.add("GET", "/api/brain/state", kSmallBody, do_get_state);
  router.add("PUT", "/api/brain/state", large, do_put_state);
  router.add("POST", "/api/brain/init", kSmallBody, do_init);

  router.add("GET", "/api/brain/monologues", kSmallBody,
             [](const ApiRequest& r, ApiContext& c) { return list_journal(r, c, "monologue", "monologues"); });
  router.add("GET", "/api/brain/dreams", kSmallBody,
             [](const ApiRequest& r, ApiContext& c) { return list_journal(r, c, "dream", "dreams"); });
  router.add("POST", "/api/brain/monologues/sync", large, [](const ApiRequest& r, ApiContext& c) {
    return store_journal(r, c, "monologue", "monologues", "内心独白同步");
  });
  router.add("POST", "/api/brain/dreams/sync", large, [](const ApiRequest& r, ApiContext& c) {
    return store_journal(r, c, "dream", "dreams", "梦境同步");
  });

  struct SyncPath {
    const char* path;
    const char* category;
    bool newest_only;
  };
  // newest_only is true for the brainState and snnProfile categories; knowledge and narrative keep
  // every distinct entry. Each lambda captures its entry by value.
  static constexpr SyncPath kSyncPaths[] = {
      {"/api/brain/brain-state/sync", "brainState", true},
      {"/api/brain/knowledge/sync", "knowledge", false},
      {"/api/brain/narrative/sync", "narrative", false},
      {"/api/brain/snn-profile/sync", "snnProfile", true},
  };
  for (const auto& p : kSyncPaths)
    router.add("POST", p.path, large,
               [p](const ApiRequest& r, ApiContext& c) { return store_sync(r, c, p.category, p.newest_only); });

  router.add("POST", "/api/brain/cases", kMediumBody, do_save_case);
  router.add("GET", "/api/brain/hrv-stats", kSmallBody, do_get_hrv);
  router.add("PUT", "/api/brain/hrv-stats", kMediumBody, do_put_hrv);
}

}  // namespace veltrix
