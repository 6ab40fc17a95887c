// One user's token never reads or writes another user's records, whatever ids a request names.
#include <ctime>

#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

// Each test starts with two registered accounts. Alice writes and bob tries to read or forge.
class IsolationTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    alice_ = register_account(port(), "alice@example.com");
    bob_ = register_account(port(), "bob@example.com");
  }
  Account alice_, bob_;
};

// One kind of personal record: how to write it as alice and where to read it back.
struct Store {
  const char* name;
  const char* write_method;
  const char* write_path;
  const char* write_body;  // "ALICE" is replaced by alice's id
  const char* read_path;
  const char* marker;  // text that appears in the read answer once written
};

// Pain and evolution bodies carry a user_id placeholder, and the health body uses a TODAY
// placeholder so a seven-day range covers it. The markers, such as 777 and 4242, are values
// unlikely to show up in an unrelated answer.
const Store kStores[] = {
    {"brain state", "PUT", "/api/brain/state", R"({"state":{"version":2,"secret":"alice-brain"}})",
     "/api/brain/state", "alice-brain"},
    {"monologues", "POST", "/api/brain/monologues/sync",
     R"({"monologues":[{"text":"alice-thought","emotion":{"label":"平静"},"context":""}]})",
     "/api/brain/monologues?limit=5", "alice-thought"},
    {"dreams", "POST", "/api/brain/dreams/sync",
     R"({"dreams":[{"stage":"REM","details":"alice-dream","timestamp":1700000000000,"date":"2023-11-14"}]})",
     "/api/brain/dreams?limit=5", "alice-dream"},
    {"heart-rate statistics", "PUT", "/api/brain/hrv-stats", R"({"stats":{"note":"alice-hrv"},"sessions":[]})",
     "/api/brain/hrv-stats", "alice-hrv"},
    {"pain state", "POST", "/api/brain/pain-state", R"({"user_id":"ALICE","pain_level":0.4,"pain_total":777})",
     "/api/brain/pain-state", "777"},
    {"evolution state", "POST", "/api/evolution/push-state",
     R"({"user_id":"ALICE","evolved_params":"{}","divergence_score":0.25,"mutation_count":4242})",
     "/api/evolution/state", "4242"},
    {"health snapshots", "POST", "/api/health/ingest",
     R"({"data":{"heartRate":{"current":61},"note":"alice-health"},"date":"TODAY"})", "/api/health/snapshots?range=7d",
     "alice-health"},
};

// Today's UTC date, so a seven-day range includes it.
std::string today() {
  const std::time_t t = std::time(nullptr);
  // Ten characters for YYYY-MM-DD plus the terminating null.
  char day[11];
  std::strftime(day, sizeof day, "%Y-%m-%d", std::gmtime(&t));
  return day;
}

std::string fill(std::string text, const std::string& alice_id) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ALICE", alice_id},
                                 std::pair<std::string, std::string>{"TODAY", today()}}) {
    // After each replacement the search restarts from the beginning. This relies on the
    // replacement text never containing the placeholder itself.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, from.size(), to);
  }
  return text;
}

TEST_F(IsolationTest, EachUserReadsOnlyWhatTheyWrote) {
  for (const auto& s : kStores) {
    const std::string body = fill(s.write_body, alice_.id);
    const Json written = call(s.write_method, s.write_path, body, alice_.token);
    // An empty error means the write succeeded.
    EXPECT_EQ(error_of(written), "") << s.name << ": " << written.dump();
    EXPECT_NE(call("GET", s.read_path, "", alice_.token).dump().find(s.marker), std::string::npos) << s.name;
    // The same path read with bob's token must not show alice's marker.
    EXPECT_EQ(call("GET", s.read_path, "", bob_.token).dump().find(s.marker), std::string::npos) << s.name;
  }
}

TEST_F(IsolationTest, AForgedUserIdIsRefusedAndChangesNothing) {
  const struct {
    const char* path;
    const char* body;
  } forged[] = {
      {"/api/brain/moral-state", R"({"user_id":"ALICE","moral_stage":"conventional","moral_events":3,"foundations":{}})"},
      {"/api/brain/pain-state", R"({"user_id":"ALICE","pain_level":0.9,"pain_total":1})"},
      {"/api/brain/philosophy-state", R"({"user_id":"ALICE","total_insights":9,"recent_question":"我是谁"})"},
      {"/api/evolution/snapshot", R"({"user_id":"ALICE","snapshot_data":"{}","snapshot_type":"periodic"})"},
      {"/api/evolution/push-state", R"({"user_id":"ALICE","evolved_params":"{}","divergence_score":1,"mutation_count":1})"},
  };
  // Alice first stores pain_total 5. The final check then shows that bob's forged write of
  // pain_total 1 changed nothing.
  call("POST", "/api/brain/pain-state", fill(R"({"user_id":"ALICE","pain_level":0.1,"pain_total":5})", alice_.id),
       alice_.token);
  for (const auto& f : forged) {
    const Json answer = call("POST", f.path, fill(f.body, alice_.id), bob_.token);
    // Every forged body names alice's id but carries bob's token, and all get the same refusal.
    EXPECT_EQ(error_of(answer), "无权访问其他用户的数据") << f.path;
  }
  // Bob asking for alice's id in the query is refused too.
  for (const char* path : {"/api/brain/pain-state?user_id=", "/api/evolution/state?user_id="}) {
    // Adding a const char* and a std::string yields a std::string, so the query ends with alice's
    // id.
    EXPECT_EQ(error_of(call("GET", path + alice_.id, "", bob_.token)), "无权访问其他用户的数据") << path;
  }
  // Alice's pain state is what she wrote.
  const Json mine = call("GET", "/api/brain/pain-state?user_id=" + alice_.id, "", alice_.token);
  EXPECT_EQ(mine.find("state")->find("pain_total")->as_number(), 5) << mine.dump();
}

TEST_F(IsolationTest, EveryPersonalPathRefusesARequestWithoutAToken) {
  const struct {
    const char* method;
    const char* path;
    const char* body;
  } paths[] = {
      {"GET", "/api/auth/me", ""},
      {"GET", "/api/auth/profile/stats", ""},
      {"PUT", "/api/auth/profile", R"({"username":"x"})"},
      {"PUT", "/api/auth/password", R"({"oldPassword":"secret-pass","newPassword":"another-pass"})"},
      {"DELETE", "/api/auth/delete-account", ""},
      {"GET", "/api/brain/state", ""},
      {"PUT", "/api/brain/state", R"({"state":{}})"},
      {"POST", "/api/brain/init", ""},
      {"GET", "/api/brain/monologues?limit=3", ""},
      {"POST", "/api/brain/dreams/sync", R"({"dreams":[]})"},
      {"POST", "/api/brain/brain-state/sync", R"({"x":1})"},
      {"POST", "/api/brain/cases", R"({"caseData":{},"category":"x"})"},
      {"GET", "/api/brain/hrv-stats", ""},
      {"POST", "/api/brain/moral-state", R"({"moral_stage":"x"})"},
      {"GET", "/api/evolution/state", ""},
      {"POST", "/api/health/ingest", R"({"data":{},"date":"2024-01-01"})"},
      {"GET", "/api/health/apple-watch", ""},
  };
  // Called without a token. Every path, whether read, write or delete, must answer the
  // not-signed-in error.
  for (const auto& p : paths) EXPECT_EQ(error_of(call(p.method, p.path, p.body)), "未登录") << p.method << ' ' << p.path;
}

TEST_F(IsolationTest, DeletingOneAccountLeavesTheOtherUntouched) {
  call("PUT", "/api/brain/state", R"({"state":{"who":"bob"}})", bob_.token);
  call("PUT", "/api/brain/state", R"({"state":{"who":"alice"}})", alice_.token);
  // Deleting alice must remove only her records; bob's saved state is checked right after.
  call("DELETE", "/api/auth/delete-account", "", alice_.token);
  const Json bob_state = call("GET", "/api/brain/state", "", bob_.token);
  ASSERT_TRUE(bob_state.find("state"));
  EXPECT_EQ(bob_state.find("state")->find("who")->as_string(), "bob");
}

}  // namespace
}  // namespace veltrix::test
