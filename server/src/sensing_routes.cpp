// Health snapshots, telemetry, and the speech and face services this service does not provide.
#include <charconv>

#include "clock.hpp"
#include "router.hpp"

namespace veltrix {

namespace {

// Stores one row per user, day and source: a second upload for the same three replaces the stored
// data and its update time instead of adding a row. A client can therefore resend a day as often
// as it likes.
ApiReply do_ingest(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  const Json* data = optional_field(body, "data", Json::Type::Object, "对象");
  if (!data) throw ApiError("缺少字段 data");
  const std::string day = required_string(body, "date", 10);
  std::int64_t day_ms = 0;
  // day_ms serves only as the output of this check; the stored key is the date text itself.
  if (!parse_utc_day(day, day_ms)) throw ApiError("日期格式应为 YYYY-MM-DD");
  // A missing source becomes "healthkit", but a source sent as an empty string is refused rather
  // than stored as its own key.
  const std::string source = optional_string(body, "source", 32).value_or("healthkit");
  if (source.empty()) throw ApiError("字段 source 不能为空");
  // The upsert and the activity record commit together or not at all.
  Transaction tx(*c);
  c->query("INSERT INTO health_snapshots (user_id, day, source, data, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
           "ON CONFLICT(user_id, day, source) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at",
           user.id, day, source, data->dump(), now_ms())
      .run();
  record_activity(*c, user.id, "健康数据");
  tx.commit();
  Json out = Json::object();
  out.set("success", true);
  out.set("date", day);
  out.set("source", source);
  return json_reply(out);
}

ApiReply do_snapshots(const ApiRequest& req, ApiContext& ctx) {
  int days = 7;
  // The range is checked before a connection is taken, so a malformed range fails without any
  // database work.
  if (auto it = req.query.find("range"); it != req.query.end() && !it->second.empty()) {
    const std::string& r = it->second;
    const auto res = std::from_chars(r.data(), r.data() + r.size(), days);
    // from_chars must stop exactly one character before the end, and that character must be 'd'.
    // "7d" parses 7 and passes; "7", "7dd", "0d" and "400d" fail.
    const bool ok = res.ec == std::errc() && res.ptr == r.data() + r.size() - 1 && r.back() == 'd' && days >= 1 &&
                    days <= 366;
    if (!ok) throw ApiError("range 应为 1d 到 366d");
  }
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  // The window includes today. With days = 7, the first day is six days of milliseconds back,
  // giving seven calendar days.
  const std::string first_day = utc_day(now_ms() - static_cast<std::int64_t>(days - 1) * 86400000);
  auto st = c->query("SELECT day, source, data, updated_at FROM health_snapshots WHERE user_id = ?1 AND day >= ?2 "
                     "ORDER BY day DESC, source ASC",
                     user.id, first_day);
  ApiReply reply;
  reply.body = R"({"success":true,"snapshots":[)";
  bool first = true;
  while (st.step()) {
    if (!first) reply.body += ',';
    first = false;
    // The stored data text is pasted into the body unquoted because do_ingest wrote it with
    // dump(). The other columns are quoted as strings, and the update time is turned into ISO
    // text.
    reply.body += R"({"date":)" + json_quote(st.text(0)) + R"(,"source":)" + json_quote(st.text(1)) +
                  R"(,"data":)" + st.text(2) + R"(,"updatedAt":)" + json_quote(iso_time(st.int64(3))) + "}";
  }
  reply.body += "]}";
  return reply;
}

// The newest uploaded health record that carries a heart rate, with its fields at the top level.
ApiReply do_watch(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  // Only the newest 30 rows are examined: newest day first, and within a day the latest upload
  // first. An older record that has a heart rate is not found.
  auto st = c->query("SELECT day, source, data, updated_at FROM health_snapshots WHERE user_id = ?1 "
                     "ORDER BY day DESC, updated_at DESC LIMIT 30",
                     user.id);
  while (st.step()) {
    auto data = parse_json(st.text(2));
    // Rows that fail to parse, are not objects or lack heartRate are skipped.
    if (!data || !data->is_object() || !data->find("heartRate")) continue;
    data->set("success", true);
    data->set("date", st.text(0));
    data->set("source", st.text(1));
    // Unlike do_snapshots, the update time here stays a raw millisecond count.
    data->set("lastUpdated", static_cast<long long>(st.int64(3)));
    return json_reply(*data);
  }
  // Also reached when the user has no rows at all.
  throw ApiError("暂无手表健康数据");
}

// No sign-in is required. Every entry is checked and rebuilt before a connection is taken, so one
// bad entry rejects the whole batch and stores nothing.
ApiReply do_telemetry(const ApiRequest& req, ApiContext& ctx) {
  const Json body = parse_body_object(req);
  const Json* errors = optional_field(body, "errors", Json::Type::Array, "数组");
  if (!errors) throw ApiError("缺少字段 errors");
  if (errors->as_array().size() > 20) throw ApiError("一次最多上报 20 条错误");
  const std::string agent = optional_string(body, "userAgent", 512).value_or("");
  const std::string url = optional_string(body, "url", 2048).value_or("");
  std::vector<std::string> items;
  for (const Json& e : errors->as_array()) {
    if (!e.is_object()) throw ApiError("每条错误都应为对象");
    Json item = Json::object();
    for (const char* key : {"timestamp", "level", "source", "message", "detail"})
      if (auto v = optional_string(e, key, 4000)) item.set(key, *v);
    // A stack up to 100000 is accepted, but only a prefix of 500 cut by utf8_prefix is stored.
    if (auto stack = optional_string(e, "stack", 100000)) item.set("stack", std::string(utf8_prefix(*stack, 500)));
    items.push_back(item.dump());
  }
  auto c = ctx.db.acquire();
  Transaction tx(*c);
  const std::int64_t now = now_ms();
  for (const auto& item : items)
    c->query("INSERT INTO telemetry (received_at, user_agent, url, item) VALUES (?1, ?2, ?3, ?4)", now, agent, url,
             item)
        .run();
  // Keeps the newest 10000 rows. The subquery finds the id of the 10001st newest row, and that row
  // and all older ones are deleted. With 10000 rows or fewer the subquery yields no row and
  // nothing is removed.
  c->query("DELETE FROM telemetry WHERE id <= (SELECT id FROM telemetry ORDER BY id DESC LIMIT 1 OFFSET 10000)").run();
  tx.commit();
  return success_reply();
}

}  // namespace

void add_sensing_routes(Router& router) {
  router.add("POST", "/api/health/ingest", kMediumBody, do_ingest);
  router.add("GET", "/api/health/snapshots", kSmallBody, do_snapshots);
  router.add("GET", "/api/health/apple-watch", kSmallBody, do_watch);
  // The telemetry body limit is 256 KiB, given inline.
  router.add("POST", "/api/telemetry/error", 256 * 1024, do_telemetry);
  // No speech or face service runs here; callers take their local paths on these answers.
  router.add("POST", "/api/tts", kSmallBody,
             [](const ApiRequest&, ApiContext&) { return error_reply("语音合成服务未配置"); });
  router.add("POST", "/api/face/analyze", kImageBody,
             [](const ApiRequest&, ApiContext&) { return error_reply("人脸分析服务未配置"); });
}

}  // namespace veltrix
