/*
 * Runs one hub WebSocket. start accepts the upgrade handed over by HttpSession, then read and
 * on_read loop over incoming frames, and handle answers ping, auth and data messages. Replies from
 * this connection go through send, and messages from other branches arrive through deliver; both
 * append to outbox_, and write_next writes the queue out one frame at a time. handle_auth joins
 * the hub, and the branch leaves on a read error or in the destructor, whichever comes first.
 * closing_ stops further reads and sends, and leads to a close once the outbox is empty.
 */
#include "hub_session.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "crypto.hpp"
#include "clock.hpp"

namespace veltrix {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// A larger incoming message fails the read, which ends the connection through on_read.
constexpr std::size_t kMaxFrame = 1024 * 1024;
constexpr std::size_t kMaxOutbox = 512;  // a peer this far behind is dropped

// With a null key only the type is set, as for "pong".
Json text_message(const char* type, const char* key, std::string value) {
  Json m = Json::object();
  m.set("type", type);
  if (key) m.set(key, std::move(value));
  return m;
}

// A missing or non-string field gives the fallback; otherwise at most `points` code points are
// kept.
std::string clipped(const Json& obj, const char* key, std::size_t points, const char* fallback) {
  const Json* v = obj.find(key);
  if (!v || !v->is_string()) return fallback;
  return std::string(utf8_prefix(v->as_string(), points));
}
}  // namespace

HubSession::HubSession(net::ip::tcp::socket&& socket, App& app) : ws_(std::move(socket)), app_(app) {}

HubSession::~HubSession() {
  if (!branch_id_.empty()) app_.hub.leave(branch_id_);
}

void HubSession::start(beast::http::request<beast::http::string_body> upgrade) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& res) { res.set(beast::http::field::server, "veltrix-service"); }));
  ws_.read_message_max(kMaxFrame);
  auto self = shared_from_this();
  // The upgrade request is kept on the heap and captured so it outlives async_accept; after a
  // failed handshake no read starts and the session is freed with its last handler.
  auto request = std::make_shared<beast::http::request<beast::http::string_body>>(std::move(upgrade));
  ws_.async_accept(*request, [self, request](beast::error_code ec) {
    if (!ec) self->read();
  });
}

void HubSession::read() {
  ws_.async_read(buffer_, beast::bind_front_handler(&HubSession::on_read, shared_from_this()));
}

void HubSession::on_read(beast::error_code ec, std::size_t) {
  if (ec) {
    // Closed or broken: the branch leaves now rather than when the last write handler lets go.
    if (!branch_id_.empty()) app_.hub.leave(branch_id_);
    branch_id_.clear();
    return;
  }
  const std::string text = beast::buffers_to_string(buffer_.data());
  buffer_.consume(buffer_.size());
  // Binary frames get an error reply but do not end the connection.
  if (!ws_.got_text()) send(text_message("error", "message", "只接受文本消息"));
  else handle(text);
  if (!closing_) read();
}

void HubSession::handle(const std::string& text) {
  // Nesting deeper than 64 levels fails the parse and gets the same reply as malformed JSON.
  const auto message = parse_json(text, nullptr, 64);
  if (!message || !message->is_object()) return send(text_message("error", "message", "消息不是有效的 JSON 对象"));
  const Json* type = message->find("type");
  if (!type || !type->is_string()) return send(text_message("error", "message", "消息缺少 type"));
  const std::string& kind = type->as_string();
  if (kind == "ping") return send(text_message("pong", nullptr, ""));
  if (kind == "auth") return handle_auth(*message);
  if (kind == "data") {
    if (branch_id_.empty()) return send(text_message("error", "message", "请先认证"));
    const Json* entity = message->find("entity");
    if (!entity || !entity->is_string() || entity->as_string().empty() || utf8_length(entity->as_string()) > 64)
      return send(text_message("error", "message", "entity 应为 1 到 64 个字符的文本"));
    const Json* payload = message->find("payload");
    // An absent payload is relayed as null; the number of branches reached is not reported back to
    // the sender.
    app_.hub.relay(branch_id_, entity->as_string(), payload ? *payload : Json(nullptr));
    return;
  }
  send(text_message("error", "message", "未知的消息类型"));
}

void HubSession::handle_auth(const Json& message) {
  if (!branch_id_.empty()) return send(text_message("error", "message", "已经认证"));
  const Json* token = message.find("token");
  std::string user_id;
  // The token is matched by its SHA-256 hex against unexpired sessions; a missing, empty or
  // unknown token leaves user_id empty.
  if (token && token->is_string() && !token->as_string().empty()) {
    auto c = app_.db.acquire();
    auto st = c->query("SELECT user_id FROM sessions WHERE token_hash = ?1 AND expires_at > ?2",
                       sha256_hex(token->as_string()), now_ms());
    if (st.step()) user_id = st.text(0);
  }
  if (user_id.empty()) {
    send(text_message("auth_error", "message", "令牌无效或已过期"));
    // The auth_error is already queued, so the close frame is sent after it has been written.
    return close_after_writes();
  }
  Json device = Json::object();
  const Json* sent = message.find("device");
  const Json empty = Json::object();
  // A missing or non-object device falls back to the default for every field.
  const Json& d = sent && sent->is_object() ? *sent : empty;
  device.set("name", clipped(d, "name", 60, "Web Browser"));
  device.set("platform", clipped(d, "platform", 32, "web"));
  device.set("ua", clipped(d, "ua", 100, ""));

  user_id_ = user_id;
  Json branches;
  // The hub gets a weak pointer, so it never keeps a closed session alive.
  branch_id_ = app_.hub.join(user_id_, std::move(device), weak_from_this(), branches);
  Json ok = Json::object();
  ok.set("type", "auth_ok");
  ok.set("branchId", branch_id_);
  ok.set("branches", std::move(branches));
  send(ok);
}

void HubSession::send(const Json& message) {
  // Called on this connection's strand.
  if (closing_) return;
  outbox_.push_back(message.dump());
  // Only one write may run at a time: a new write chain starts only when the queue was empty,
  // otherwise the running write's handler picks up this message.
  if (outbox_.size() == 1) write_next();
}

void HubSession::deliver(std::string text) {
  // deliver is called from other sessions' handlers, so the work is posted onto this connection's
  // executor, where outbox_ and closing_ are used.
  net::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
    if (self->closing_) return;
    // A peer 512 messages behind is cut off: its queue is dropped and the TCP socket closed
    // directly, with no close frame.
    if (self->outbox_.size() >= kMaxOutbox) {
      self->outbox_.clear();
      self->closing_ = true;
      beast::get_lowest_layer(self->ws_).close();
      return;
    }
    self->outbox_.push_back(std::move(text));
    if (self->outbox_.size() == 1) self->write_next();
  });
}

void HubSession::write_next() {
  ws_.text(true);
  ws_.async_write(net::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    // On a write error the chain stops and the queue stays as it is.
    if (ec) return;
    self->outbox_.pop_front();
    if (!self->outbox_.empty()) return self->write_next();
    // After the last queued message of a closing session, the close frame is sent.
    if (self->closing_)
      self->ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "auth failed"),
                            [self](beast::error_code) {});
  });
}

void HubSession::close_after_writes() {
  closing_ = true;
  // If messages are still queued, write_next sends the close frame after the last one.
  if (outbox_.empty())
    ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "auth failed"),
                    [self = shared_from_this()](beast::error_code) {});
}

}  // namespace veltrix
