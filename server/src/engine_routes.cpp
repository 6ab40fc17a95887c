// Copies of the mind engines' states: moral, pain learning, philosophy and evolution.
// Requests may carry `user_id`; it must name the token's own user.
#include "clock.hpp"
#include "router.hpp"

namespace veltrix {

namespace {

// One field a route accepts: its body key, the check applied to its value, and whether it must be
// present.
struct Field {
  const char* key;
  enum Kind { Number, Integer, Text, Object, JsonText, Label } kind;
  bool required;
};

// Checks the listed fields and returns them (only them) as the record to store.
Json checked_record(const Json& body, std::initializer_list<Field> fields) {
  // Only listed keys are copied, so extra body fields are dropped; absent or null optional fields
  // are left out of the record rather than stored as null.
  Json record = Json::object();
  for (const Field& f : fields) {
    const Json* v = body.find(f.key);
    if (!v || v->is_null()) {
      if (f.required) throw ApiError(std::string("缺少字段 ") + f.key);
      continue;
    }
    switch (f.kind) {
      case Field::Number: record.set(f.key, required_number(body, f.key)); break;
      // Integers must lie in 0 to 2^50 (1125899906842624); the value is stored as a JSON integer.
      case Field::Integer: record.set(f.key, static_cast<long long>(*optional_integer(body, f.key, 0, 1LL << 50))); break;
      // Text is capped by optional_string at 2000.
      case Field::Text: record.set(f.key, *optional_string(body, f.key, 2000)); break;
      // Strings are limited to 100 code points; numbers are stored as they arrive.
      case Field::Label:
        // A stage may be given as a name or as a number.
        if (!v->is_string() && !v->is_number()) throw ApiError(std::string("字段 ") + f.key + " 应为文本或数字");
        if (v->is_string() && utf8_length(v->as_string()) > 100) throw ApiError(std::string("字段 ") + f.key + " 过长");
        record.set(f.key, *v);
        break;
      case Field::Object:
        if (!v->is_object()) throw ApiError(std::string("字段 ") + f.key + " 应为对象");
        record.set(f.key, *v);
        break;
      case Field::JsonText: {
        // The text is parsed only to check it and is stored as the original string, up to 256 KiB.
        const std::string text = *optional_string(body, f.key, 256 * 1024);
        if (!parse_json(text)) throw ApiError(std::string("字段 ") + f.key + " 应为 JSON 文本");
        record.set(f.key, text);
        break;
      }
    }
  }
  return record;
}

void store_engine_state(Connection& c, const std::string& user_id, const char* engine, const Json& record,
                        const char* feature) {
  Transaction tx(c);
  // Upsert: each (user_id, engine) has one row, and a later post replaces its state and time.
  c.query("INSERT INTO engine_states (user_id, engine, state, updated_at) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT(user_id, engine) DO UPDATE SET state = excluded.state, updated_at = excluded.updated_at",
          user_id, engine, record.dump(), now_ms())
      .run();
  // Recorded in the same transaction as the state, so both are saved or neither is.
  record_activity(c, user_id, feature);
  tx.commit();
}

// Authentication comes before the body is parsed, and the record is always stored under the
// token's user id.
ApiReply post_state(const ApiRequest& req, ApiContext& ctx, const char* engine, const char* feature,
                    std::initializer_list<Field> fields) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  check_user_id(body.find("user_id"), user);
  store_engine_state(*c, user.id, engine, checked_record(body, fields), feature);
  return success_reply();
}

// GET with ?user_id=: the stored state with the named fields (absent ones read 0).
ApiReply get_state(const ApiRequest& req, ApiContext& ctx, const char* engine,
                   std::initializer_list<const char*> fields) {
  // A user_id query parameter is only checked against the token; the row read is always the token
  // user's.
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  auto q = req.query.find("user_id");
  if (q != req.query.end()) check_user_id(&q->second, user);
  auto st = c->query("SELECT state, updated_at FROM engine_states WHERE user_id = ?1 AND engine = ?2", user.id,
                     engine);
  // With no stored row the reply has success but no state.
  if (!st.step()) return success_reply();  // no `state`: the engine keeps its local values
  // Unreadable stored text counts as an empty object, so every listed field reads 0.
  const Json stored = parse_json(st.text(0)).value_or(Json::object());
  Json state = Json::object();
  for (const char* key : fields) {
    const Json* v = stored.find(key);
    state.set(key, v ? *v : Json(0));
  }
  // updated_at is kept as epoch milliseconds and sent as ISO 8601 text.
  state.set("updatedAt", iso_time(st.int64(1)));
  Json out = Json::object();
  out.set("success", true);
  out.set("state", std::move(state));
  return json_reply(out);
}

// Snapshots are appended as new rows rather than upserted, then pruned in the same transaction.
ApiReply do_evolution_snapshot(const ApiRequest& req, ApiContext& ctx) {
  auto c = ctx.db.acquire();
  const AuthUser user = require_user(req, *c);
  const Json body = parse_body_object(req);
  check_user_id(body.find("user_id"), user);
  const Json record = checked_record(body, {{"snapshot_data", Field::JsonText, true},
                                            {"snapshot_type", Field::Text, false},
                                            {"running_days", Field::Number, false},
                                            {"growth_stage", Field::Text, false}});
  Transaction tx(*c);
  c->query("INSERT INTO evolution_snapshots (user_id, snapshot, created_at) VALUES (?1, ?2, ?3)", user.id,
           record.dump(), now_ms())
      .run();
  // Keeps only this user's 100 highest ids, so the 101st snapshot removes the oldest one.
  c->query("DELETE FROM evolution_snapshots WHERE user_id = ?1 AND id NOT IN "
           "(SELECT id FROM evolution_snapshots WHERE user_id = ?1 ORDER BY id DESC LIMIT 100)",
           user.id)
      .run();
  record_activity(*c, user.id, "进化快照");
  tx.commit();
  return success_reply();
}

}  // namespace

void add_engine_routes(Router& router) {
  router.add("POST", "/api/brain/moral-state", kMediumBody, [](const ApiRequest& r, ApiContext& c) {
    return post_state(r, c, "moral", "道德引擎",
                      {{"moral_stage", Field::Label, true},
                       {"moral_events", Field::Number, false},
                       {"foundations", Field::Object, false}});
  });
  router.add("POST", "/api/brain/pain-state", kSmallBody, [](const ApiRequest& r, ApiContext& c) {
    return post_state(r, c, "pain", "痛觉学习",
                      {{"pain_level", Field::Number, false},
                       {"pain_total", Field::Number, true},
                       {"recent_count", Field::Integer, false},
                       {"lesson_count", Field::Integer, false},
                       {"reflection_count", Field::Integer, false}});
  });
  // Returns a subset of the stored fields; recent_count is stored but not read back here.
  router.add("GET", "/api/brain/pain-state", kSmallBody, [](const ApiRequest& r, ApiContext& c) {
    return get_state(r, c, "pain", {"pain_level", "pain_total", "lesson_count", "reflection_count"});
  });
  router.add("POST", "/api/brain/philosophy-state", kSmallBody, [](const ApiRequest& r, ApiContext& c) {
    return post_state(r, c, "philosophy", "哲学追问",
                      {{"total_insights", Field::Number, true}, {"recent_question", Field::Text, false}});
  });
  router.add("POST", "/api/evolution/snapshot", kMediumBody, do_evolution_snapshot);
  router.add("POST", "/api/evolution/push-state", kMediumBody, [](const ApiRequest& r, ApiContext& c) {
    return post_state(r, c, "evolution", "进化引擎",
                      {{"evolved_params", Field::JsonText, false},
                       {"divergence_score", Field::Number, true},
                       {"mutation_count", Field::Integer, true}});
  });
  // Returns only mutation_count and divergence_score; evolved_params stays stored but unread by
  // this route.
  router.add("GET", "/api/evolution/state", kSmallBody, [](const ApiRequest& r, ApiContext& c) {
    return get_state(r, c, "evolution", {"mutation_count", "divergence_score"});
  });
}

}  // namespace veltrix
