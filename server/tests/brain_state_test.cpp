// The stored brain: save and load, initialisation, parallel saves, and durability across a
// restart and a SIGKILL in the middle of writing.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "brain_state_sample.hpp"
#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

// The state as the service stores it (compact JSON of the parsed value).
std::string canonical(const std::string& state_text) {
  // parse_json yields an optional, and dump() gives its compact text, so what a test sent can be
  // compared directly with what the service returns. The "<not JSON>" marker can never equal a
  // real dump, because dumped JSON never starts with "<".
  auto parsed = parse_json(state_text);
  return parsed ? parsed->dump() : "<not JSON>";
}

// Splices the state text in as the value of "state" without re-encoding it, so the argument must
// already be JSON. For example, "{}" becomes {"state":{}}.
std::string put_body(const std::string& state) { return R"({"state":)" + state + "}"; }

// The parts of a GET /api/brain/state answer that the tests compare. Each field keeps its default
// when the answer lacks that key.
struct Stored {
  std::string state;  // canonical text, empty when none
  // Read as a JSON number. It stays 0 when the answer has no revision.
  double revision = 0;
  // Taken only when updatedAt is present and is a string; otherwise it is empty.
  std::string updated_at;
};

// Takes the port and token as plain arguments, so the writer threads below can call it outside the
// fixture's own call helper.
Stored load(std::uint16_t port, const std::string& token) {
  const Json answer = api_call(port, "GET", "/api/brain/state", "", token);
  Stored s;
  // Dumped compactly so it matches canonical() of the text that was sent.
  if (const Json* st = answer.find("state")) s.state = st->dump();
  if (const Json* r = answer.find("revision")) s.revision = r->as_number();
  if (const Json* u = answer.find("updatedAt"); u && u->is_string()) s.updated_at = u->as_string();
  return s;
}

// Each test starts with one freshly registered account, and every brain request uses its token.
class BrainStateTest : public ServiceTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because register_account needs the service already listening on
    // port().
    ServiceTest::SetUp();
    user_ = register_account(port(), "brain@example.com");
  }
  Account user_;
};

TEST_F(BrainStateTest, ASavedStateComesBackWholeWithItsUpdateTime) {
  // Until the first save, the answer carries no state key at all.
  EXPECT_FALSE(call("GET", "/api/brain/state", "", user_.token).find("state")) << "no state before the first save";
  const std::string state = sample_brain_state(1, 400);
  const Json saved = call("PUT", "/api/brain/state", put_body(state), user_.token);
  ASSERT_TRUE(saved.find("success")) << error_of(saved);
  const Stored back = load(port(), user_.token);
  EXPECT_EQ(back.state, canonical(state));
  EXPECT_EQ(back.updated_at.size(), 24u) << back.updated_at;  // ISO time, e.g. 2025-01-31T08:05:09.123Z
  // The PUT answer and the later GET give the same time. This shows it is the stored save time,
  // not the time of reading.
  EXPECT_EQ(back.updated_at, saved.find("updatedAt")->as_string());
}

TEST_F(BrainStateTest, InitialisingCreatesTheDefaultBrainOnceOnly) {
  const Json first = call("POST", "/api/brain/init", "", user_.token);
  ASSERT_TRUE(first.find("success")) << first.dump();
  const Json* state = first.find("state");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->find("version")->as_number(), 2);
  EXPECT_EQ(state->find("userId")->as_string(), user_.id);
  EXPECT_EQ(state->find("snn")->find("config")->find("neuronCount")->as_number(), 1000);
  EXPECT_EQ(state->find("emotion")->find("currentEmotion")->as_string(), "calm");
  // A second init is refused with an error text and does not replace the first brain.
  EXPECT_EQ(error_of(call("POST", "/api/brain/init", "", user_.token)), "大脑已存在");
  // The stored state is exactly the default brain that the first init returned.
  EXPECT_EQ(load(port(), user_.token).state, state->dump());
}

TEST_F(BrainStateTest, ParallelSavesLoseNothingAndTheLastCommittedStateWinsWhole) {
  constexpr int kRounds = 6;
  std::mutex mutex;
  std::map<double, std::string> by_revision;  // revision -> canonical state
  auto writer = [&](int thread) {
    for (int round = 0; round < kRounds; ++round) {
      // Seeds are thread*100+round: thread 1 uses 100 to 105 and thread 2 uses 200 to 205. No two
      // saves carry the same state, so each revision maps to one distinguishable text.
      const std::string state = sample_brain_state(thread * 100 + round, 450);
      const Json answer = api_call(port(), "PUT", "/api/brain/state", put_body(state), user_.token);
      const Json* revision = answer.find("revision");
      // A failed ASSERT here returns only from the lambda, which ends that writer's remaining
      // rounds.
      ASSERT_TRUE(revision) << answer.dump();
      // Both threads insert into the map. emplace reports false on a revision already seen, which
      // catches duplicates.
      std::lock_guard lock(mutex);
      EXPECT_TRUE(by_revision.emplace(revision->as_number(), canonical(state)).second) << "revision given twice";
    }
  };
  std::thread a(writer, 1), b(writer, 2);
  a.join();
  b.join();

  // Two threads of 6 rounds give 12 saves, and each needs its own revision.
  ASSERT_EQ(by_revision.size(), 2u * kRounds);
  EXPECT_EQ(by_revision.begin()->first, 1);
  // Twelve distinct keys running from 1 to 12 leave no room for gaps, so revisions were handed out
  // one per save.
  EXPECT_EQ(by_revision.rbegin()->first, 2 * kRounds) << "every save counted, none lost";
  const Stored final_state = load(port(), user_.token);
  EXPECT_EQ(final_state.revision, 2 * kRounds);
  // The stored text must equal the state recorded under the highest revision, not a mixture of two
  // saves.
  EXPECT_TRUE(final_state.state == by_revision.rbegin()->second) << "the stored state is the last save, whole";
}

TEST_F(BrainStateTest, RecordsSurviveARestartOfTheService) {
  const std::string state = sample_brain_state(7, 300);
  call("PUT", "/api/brain/state", put_body(state), user_.token);
  call("POST", "/api/brain/monologues/sync",
       R"({"monologues":[{"text":"重启之前的念头","emotion":{"label":"平静"},"context":""}]})", user_.token);
  // stop() returns a wait status, and WEXITSTATUS of 0 means the service exited cleanly. Login,
  // the old token, the state and the monologue must all be available after start().
  EXPECT_EQ(WEXITSTATUS(service_->stop()), 0);
  service_->start();

  const Json login = call("POST", "/api/auth/login", R"({"email":"brain@example.com","password":"secret-pass"})");
  ASSERT_TRUE(login.find("token")) << login.dump();
  // The token issued before the restart is still accepted.
  EXPECT_TRUE(call("GET", "/api/auth/me", "", user_.token).find("user")) << "tokens outlive a restart";
  EXPECT_EQ(load(port(), user_.token).state, canonical(state));
  const Json monologues = call("GET", "/api/brain/monologues?limit=5", "", user_.token);
  EXPECT_NE(monologues.dump().find("重启之前的念头"), std::string::npos);
}

TEST_F(BrainStateTest, AKillDuringSavesLeavesAConsistentDatabaseWithEveryAcknowledgedSave) {
  // Each state is recorded before its request goes out. A save the service committed but never
  // answered is therefore still in the list.
  std::vector<std::string> sent;  // canonical, by seed order
  // Holds the revision from the last answer that came back complete. A cut-off answer leaves the
  // earlier value.
  std::atomic<double> acknowledged{0};
  std::atomic<int> saves{0};
  std::mutex mutex;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // The loop ends either when stop is set or when a request throws because the service died.
    for (int seed = 0; !stop; ++seed) {
      const std::string state = sample_brain_state(500 + seed, 600);
      {
        std::lock_guard lock(mutex);
        sent.push_back(canonical(state));
      }
      try {
        RequestOptions options;
        options.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + user_.token}};
        const HttpResult r = http_request(port(), "PUT", "/api/brain/state", put_body(state), options);
        auto answer = parse_json(r.body);
        if (answer && answer->find("revision")) acknowledged = answer->find("revision")->as_number();
        ++saves;
      } catch (const std::exception&) {
        return;  // the service is gone
      }
    }
  });
  while (saves < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(37));  // land somewhere inside a later save
  // kill_now comes before stop is set. The writer either fails on its next request and returns, or
  // finishes a request and then sees stop.
  service_->kill_now();
  stop = true;
  writer.join();

  // The file itself is sound.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "data" / "veltrix.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
  }

  service_->start();
  const Stored after = load(port(), user_.token);
  // The revision may be higher than the acknowledged one when a save committed but its answer was
  // lost. It may never be lower.
  EXPECT_GE(after.revision, acknowledged.load()) << "an acknowledged save was lost";
  bool whole = false;
  // The stored text must equal one sent state in full, which rules out a partly written state.
  for (const auto& s : sent) whole = whole || s == after.state;
  EXPECT_TRUE(whole) << "the stored state is not one of the saved states";
}

}  // namespace
}  // namespace veltrix::test
