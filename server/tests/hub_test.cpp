// The hub at "/ws": branches of one user see each other and exchange data; other users' branches
// see nothing of it; bad tokens are refused.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>

#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using namespace std::chrono_literals;

class Branch {
 public:
  explicit Branch(std::uint16_t port) : ws_(ioc_) {
    beast::get_lowest_layer(ws_).connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", "/ws");
  }
  void send(const std::string& text) { ws_.write(net::buffer(text)); }
  // The next message, or nothing when none comes in time (the connection is unusable afterwards).
  std::optional<Json> next(std::chrono::milliseconds timeout = 3000ms) {
    beast::flat_buffer buffer;
    bool done = false;
    beast::error_code result;
    ws_.async_read(buffer, [&](beast::error_code ec, std::size_t) {
      done = true;
      result = ec;
    });
    // restart() is needed because each earlier run returned once it ran out of work.
    ioc_.restart();
    ioc_.run_for(timeout);
    if (!done) {
      beast::get_lowest_layer(ws_).cancel();
      ioc_.restart();
      ioc_.run();
      return std::nullopt;
    }
    // A read error, including the peer closing, counts as no message.
    if (result) return std::nullopt;
    return parse_json(beast::buffers_to_string(buffer.data()));
  }
  // Reads one message and checks its type. On timeout it returns an empty object, so callers'
  // lookups on it find nothing.
  Json expect(const std::string& type) {
    auto message = next();
    EXPECT_TRUE(message.has_value()) << "no message, expected " << type;
    if (!message) return Json::object();
    const Json* t = message->find("type");
    EXPECT_TRUE(t && t->is_string() && t->as_string() == type) << "expected " << type << ", got " << message->dump();
    return *message;
  }
  // Builds the auth message by plain concatenation, so the token and device name must contain no
  // quote or backslash.
  Json auth(const std::string& token, const std::string& device = "Linux Desktop") {
    send(R"({"type":"auth","token":")" + token + R"(","device":{"name":")" + device +
         R"(","ua":"test","platform":"web"}})");
    return expect("auth_ok");
  }
  void close() { ws_.close(websocket::close_code::normal); }

 private:
  net::io_context ioc_;
  websocket::stream<beast::tcp_stream> ws_;
};

class HubTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    alice_ = register_account(port(), "alice@example.com");
    bob_ = register_account(port(), "bob@example.com");
  }
  Account alice_, bob_;
};

TEST_F(HubTest, BranchesOfOneUserSeeEachOtherAndExchangeDataThatOtherUsersNeverGet) {
  Branch laptop(port()), phone(port()), stranger(port());
  const Json first = laptop.auth(alice_.token, "Linux Desktop");
  // The first branch's list holds just itself.
  EXPECT_EQ(first.find("branches")->as_array().size(), 1u);
  const std::string laptop_id = first.find("branchId")->as_string();

  const Json second = phone.auth(alice_.token, "Android Device");
  EXPECT_EQ(second.find("branches")->as_array().size(), 2u);
  const std::string phone_id = second.find("branchId")->as_string();
  // The already signed-in laptop is told when the phone joins.
  const Json joined = laptop.expect("branch_joined");
  EXPECT_EQ(joined.find("branch")->find("branchId")->as_string(), phone_id);
  EXPECT_EQ(joined.find("branch")->find("deviceInfo")->find("name")->as_string(), "Android Device");

  EXPECT_EQ(stranger.auth(bob_.token).find("branches")->as_array().size(), 1u) << "bob sees only his own branch";

  phone.send(R"({"type":"data","entity":"brain_state","payload":{"mood":"calm","n":3}})");
  const Json data = laptop.expect("data");
  EXPECT_EQ(data.find("entity")->as_string(), "brain_state");
  EXPECT_EQ(data.find("fromBranch")->as_string(), phone_id);
  // The payload is relayed unchanged, compared here in compact form.
  EXPECT_EQ(data.find("payload")->dump(), R"({"mood":"calm","n":3})");
  EXPECT_TRUE(data.find("timestamp")->is_number());

  phone.close();
  EXPECT_EQ(laptop.expect("branch_left").find("branchId")->as_string(), phone_id);
  (void)laptop_id;
  // A 500 ms wait after the join, data and leave events shows none of them reached bob's branch.
  EXPECT_FALSE(stranger.next(500ms).has_value()) << "another user's branch received something";
}

TEST_F(HubTest, ABadTokenIsRefusedAndTheConnectionCloses) {
  // Both an empty token and a malformed one must be refused.
  for (const char* token : {"", "not-a-token"}) {
    Branch branch(port());
    branch.send(std::string(R"({"type":"auth","token":")") + token + R"("})");
    EXPECT_EQ(branch.expect("auth_error").find("message")->as_string(), "令牌无效或已过期");
    // After auth_error, the next read either fails on the closed connection or times out; both
    // give nullopt.
    EXPECT_FALSE(branch.next(2000ms).has_value()) << "the hub closes after a refused token";
  }
}

// A ping is answered before sign-in, while data before sign-in is refused. A non-JSON text gets an
// error but leaves the connection usable, since auth still succeeds afterwards.
TEST_F(HubTest, PingsAreAnsweredAndDataBeforeSigningInIsRefused) {
  Branch branch(port());
  branch.send(R"({"type":"ping"})");
  branch.expect("pong");
  branch.send(R"({"type":"data","entity":"x","payload":1})");
  EXPECT_EQ(branch.expect("error").find("message")->as_string(), "请先认证");
  branch.send("not json");
  EXPECT_EQ(branch.expect("error").find("message")->as_string(), "消息不是有效的 JSON 对象");
  branch.auth(alice_.token);
  // Even after sign-in, an empty entity name is refused.
  branch.send(R"({"type":"data","entity":"","payload":1})");
  branch.expect("error");
}

TEST_F(HubTest, APlainRequestToTheHubAddressIsToldToUpgrade) {
  // 426 is the HTTP status for Upgrade Required.
  EXPECT_EQ(http_request(port(), "GET", "/ws").status, 426);
}

}  // namespace
}  // namespace veltrix::test
