// Bad bodies — malformed JSON, wrong types, oversized uploads — get an `error` answer with
// status 200 and never bring the service down.
#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

// The override replaces the fixture's flags entirely, so the service runs with only --max-body
// 262144 (256 KiB) and without the base --chat-delay-ms setting.
class ValidationTest : public ServiceTest {
 protected:
  // A small brain-state limit keeps the oversized uploads quick.
  std::vector<std::string> service_flags() const override { return {"--max-body", "262144"}; }
  // The base SetUp must run first, because port() reads the service it starts.
  void SetUp() override {
    ServiceTest::SetUp();
    user_ = register_account(port(), "val@example.com");
  }
  void expect_still_serving() {
    // call() requires status 200 with JSON, and a dead service makes connect throw, so either way
    // this check fails when the service has gone down.
    EXPECT_TRUE(call("GET", "/api/auth/me", "", user_.token).find("user")) << "the service stopped answering";
  }
  Account user_;
};

// Sends every body to every path, 11 × 5 = 55 requests, and requires only that each error text
// contains JSON. The empty body counts as malformed too.
TEST_F(ValidationTest, MalformedJsonIsAnsweredWithAnErrorOnEveryKindOfPath) {
  const char* bodies[] = {
      "",
      "{",
      "not json",
      R"({"state":})",
      R"({"email":"a@b.c",})",
      R"({"a":"\ud800"})",          // lone surrogate
      "{\"a\":\"\xff\xfe\"}",       // invalid UTF-8
      "{\"a\":\"line\nbreak\"}",    // raw control character in a string
      R"({"a":1e999})",             // number out of range
      R"({"a":01})",                // leading zero
      R"({"a":1} trailing)",
  };
  // The token is sent on every path, so these failures come from parsing, not from missing
  // authorisation.
  const char* paths[][2] = {{"PUT", "/api/brain/state"},
                            {"POST", "/api/auth/login"},
                            {"POST", "/api/brain/monologues/sync"},
                            {"POST", "/api/deepseek/chat"},
                            {"POST", "/api/brain/knowledge/sync"}};
  for (const auto& p : paths)
    for (const char* body : bodies) {
      const Json answer = call(p[0], p[1], body, user_.token);
      EXPECT_NE(error_of(answer).find("JSON"), std::string::npos) << p[1] << " with " << body << ": " << answer.dump();
    }
  expect_still_serving();
}

TEST_F(ValidationTest, DeeplyNestedJsonIsRefusedWithoutCrashing) {
  // The body is 9 + 200,000 + 1 = 200,010 bytes, under the 262,144-byte limit, so the refusal must
  // come from the nesting check rather than the size check.
  const std::string deep = R"({"state":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_NE(error_of(call("PUT", "/api/brain/state", deep, user_.token)).find("嵌套过深"), std::string::npos);
  expect_still_serving();
}

TEST_F(ValidationTest, FieldsOfTheWrongTypeAreNamedInTheError) {
  const struct {
    const char* method;
    const char* path;
    const char* body;
    const char* error;
  } cases[] = {
      {"PUT", "/api/brain/state", R"({"state":"text"})", "字段 state 应为对象"},
      {"PUT", "/api/brain/state", R"({"state":[1,2]})", "字段 state 应为对象"},
      {"PUT", "/api/brain/state", R"([{"state":{}}])", "请求体必须是 JSON 对象"},
      {"POST", "/api/brain/monologues/sync", R"({"monologues":{"text":"x"}})", "字段 monologues 应为数组"},
      {"POST", "/api/brain/monologues/sync", R"({"monologues":[{"emotion":{}}]})", "独白记录缺少文本"},
      {"POST", "/api/brain/cases", R"({"caseData":"x","category":"c"})", "字段 caseData 应为对象"},
      {"PUT", "/api/brain/hrv-stats", R"({"stats":{},"sessions":"x"})", "字段 sessions 应为数组"},
      {"POST", "/api/brain/pain-state", R"({"pain_total":"9"})", "字段 pain_total 应为数字"},
      {"POST", "/api/evolution/push-state", R"({"divergence_score":1,"mutation_count":1.5})",
       "字段 mutation_count 应为 0 到 1125899906842624 之间的整数"},
      {"POST", "/api/evolution/snapshot", R"({"snapshot_data":"{not json"})", "字段 snapshot_data 应为 JSON 文本"},
      {"POST", "/api/health/ingest", R"({"data":{},"date":"2024-02-30"})", "日期格式应为 YYYY-MM-DD"},
      {"GET", "/api/brain/dreams?limit=-3", "", "limit 应为正整数"},
      {"GET", "/api/health/snapshots?range=abc", "", "range 应为 1d 到 366d"},
      {"POST", "/api/deepseek/chat", R"({"messages":[{"role":"user","content":5}]})", "字段 content 应为文本"},
      {"POST", "/api/deepseek/chat", R"({"messages":[],"stream":true})", "缺少字段 messages"},
      {"POST", "/api/deepseek/chat", R"({"messages":[{"role":"user","content":"x"}],"stream":"yes"})",
       "字段 stream 应为布尔值"},
      {"POST", "/api/telemetry/error", R"({"errors":[1]})", "每条错误都应为对象"},
  };
  // Messages are compared exactly, and call() also requires status 200, so validation errors must
  // arrive with status 200.
  for (const auto& c : cases) EXPECT_EQ(error_of(call(c.method, c.path, c.body, user_.token)), c.error) << c.path << ' ' << c.body;
  expect_still_serving();
}

// Each body is sent once with Content-Length and once chunked. A chunked upload announces no size,
// so the limit has to hold while the body is read.
TEST_F(ValidationTest, OversizedBodiesAreRefusedBeforeTheyAreStored) {
  const std::string big_state = R"({"state":{"pad":")" + std::string(300 * 1024, 'x') + R"("}})";
  // This login body is 102,400 bytes, below --max-body, yet the test expects it refused, so login
  // bodies must be held to a smaller limit of their own.
  const std::string big_login = R"({"email":"val@example.com","password":")" + std::string(100 * 1024, 'p') + R"("})";
  const struct {
    const char* method;
    const char* path;
    const std::string* body;
    bool chunked;
  } cases[] = {
      {"PUT", "/api/brain/state", &big_state, false},
      {"PUT", "/api/brain/state", &big_state, true},
      {"POST", "/api/auth/login", &big_login, false},
      {"POST", "/api/auth/login", &big_login, true},
  };
  for (const auto& c : cases) {
    RequestOptions options;
    options.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + user_.token}};
    options.chunked_upload = c.chunked;
    // http_request is used directly because the case needs the chunked option and an exact
    // comparison of the raw body.
    const HttpResult r = http_request(port(), c.method, c.path, *c.body, options);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"error":"请求体过大"})") << c.path << (c.chunked ? " chunked" : "");
  }
  // The data folder is fresh, so a missing state key shows that none of the four refused uploads
  // was stored.
  EXPECT_FALSE(call("GET", "/api/brain/state", "", user_.token).find("state")) << "nothing was stored";
  // Just under the limit is accepted.
  const std::string fits = R"({"state":{"pad":")" + std::string(200 * 1024, 'x') + R"("}})";
  EXPECT_TRUE(call("PUT", "/api/brain/state", fits, user_.token).find("success"));
  expect_still_serving();
}

TEST_F(ValidationTest, UnknownPathsAndMethodsAnswerAnError) {
  // No token is sent here, so an unknown path is reported even without authorisation.
  EXPECT_EQ(error_of(call("GET", "/api/no/such/path")), "未知的接口");
  EXPECT_EQ(error_of(call("DELETE", "/api/brain/state", "", user_.token)), "不支持的请求方法");
  // Without a configured speech or face service, these calls must still answer with status 200 and
  // an error text.
  EXPECT_EQ(error_of(call("POST", "/api/tts", R"({"text":"你好"})")), "语音合成服务未配置");
  EXPECT_EQ(error_of(call("POST", "/api/face/analyze", R"({"image":"data:image/jpeg;base64,AAAA"})")),
            "人脸分析服务未配置");
}

}  // namespace
}  // namespace veltrix::test
