/*
 * Serves one TCP connection as a loop of HTTP requests. read_request parses the header alone.
 * on_header then sets a body limit from the path, and either hands a WebSocket upgrade on "/ws" to
 * HubSession or reads the body. answer sends the request to the API router, a plain-text reply or
 * a built page. Each reply goes out through send or, when the router returns events, as a chunked
 * event stream; on_written then reads the next request or closes. The parser, buffers, timers and
 * in-flight message are members reused across these steps, so each connection handles one request
 * at a time.
 */
#include "http_session.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/read.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "hub_session.hpp"

namespace veltrix {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;

namespace {

// Sent as the Server header on every reply built in this file.
constexpr const char* kServerName = "veltrix-service";

// Gets the size by seeking to the end, then reads everything in one call; a zero-length file gives
// an empty string and true, while an open failure or a negative tellg gives false.
bool read_whole_file(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
}

// Splits on '&' and then at the first '=' of each pair, percent-decoding both halves; a pair whose
// key or value fails to decode is dropped, and a later repeat of a key overwrites the earlier one,
// so "a=1&a=2" yields a=2.
std::map<std::string, std::string> parse_query(std::string_view query) {
  std::map<std::string, std::string> out;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Empty pairs, as between the ampersands of "a=1&&b=2", are skipped.
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    auto key = percent_decode(pair.substr(0, eq), true);
    auto value = percent_decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
    if (key && value) out[*key] = *value;
  }
  return out;
}

// Returns the text after a case-sensitive "Bearer " prefix with trailing spaces trimmed, so
// "Bearer abc  " gives "abc"; a missing header, another scheme or a bare "Bearer " gives an empty
// string.
std::string bearer_token(const http::fields& fields) {
  const auto it = fields.find(http::field::authorization);
  if (it == fields.end()) return {};
  const std::string_view value(it->value().data(), it->value().size());
  constexpr std::string_view prefix = "Bearer ";
  if (value.size() <= prefix.size() || value.substr(0, prefix.size()) != prefix) return {};
  std::string token(value.substr(prefix.size()));
  while (!token.empty() && token.back() == ' ') token.pop_back();
  return token;
}

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket&& socket, App& app)
    : stream_(std::move(socket)), app_(app), pause_(stream_.get_executor()), body_deadline_(stream_.get_executor()) {}

// shared_from_this keeps the session alive through each pending handler, so the session must
// already be owned by a shared_ptr when start is called.
void HttpSession::start() {
  net::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpSession::read_request, shared_from_this()));
}

void HttpSession::read_request() {
  // A fresh parser for each request, since a Beast parser handles one message; bytes of a
  // pipelined next request stay in buffer_.
  parser_.emplace();
  // Headers over 32 KB fail with header_limit, which on_header answers with 431.
  parser_->header_limit(32 * 1024);
  // The limit that fits the path is set once the header is in; until then, the largest of all.
  parser_->body_limit(std::max(app_.settings.max_state_body, kImageBody));
  // The client has 60 seconds to deliver the whole header.
  stream_.expires_after(60s);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_header(ec); });
}

void HttpSession::on_header(beast::error_code ec) {
  // A clean end of input between requests just closes.
  if (ec == http::error::end_of_stream || ec == net::error::eof) return close();
  // A body_limit error here gets the refusal reply and drain rather than a plain close.
  if (ec == http::error::body_limit) return refuse_body(parser_->get().version());
  if (ec) {
    if (ec == http::error::header_limit) {
      http::response<http::string_body> res{http::status::request_header_fields_too_large, 11};
      res.keep_alive(false);
      res.prepare_payload();
      return send(std::move(res));
    }
    return close();
  }
  auto& req = parser_->get();
  const std::string_view target(req.target().data(), req.target().size());
  const std::string_view path = target.substr(0, target.find('?'));

  // Only an upgrade to exactly "/ws" goes to the hub; upgrades on other paths fall through as
  // ordinary requests.
  if (beast::websocket::is_upgrade(req)) {
    if (path == "/ws") {
      // The socket leaves this session's tcp_stream, so its timer is switched off; the hub session
      // sets its own WebSocket timeouts and receives the parsed upgrade request for the handshake.
      stream_.expires_never();
      std::make_shared<HubSession>(stream_.release_socket(), app_)->start(parser_->release());
      return;
    }
  }

  // The body limit follows the path: brain states may be large, most requests are small.
  const std::size_t limit =
      path.rfind("/api/", 0) == 0
          ? app_.router.body_limit(std::string_view(req.method_string().data(), req.method_string().size()), path)
          : 1024;
  // A declared length over the limit is refused before any body byte is read; for example, a
  // 2000-byte Content-Length on "/index.html" exceeds the 1024-byte page limit.
  if (const auto length = parser_->content_length(); length && *length > limit) return refuse_body(req.version());
  // Chunked bodies carry no Content-Length, so the parser enforces this limit on them as they
  // arrive.
  parser_->body_limit(limit);
  // A request with no body is complete after the header and goes straight to on_body with no
  // error.
  if (parser_->is_done()) return on_body({});
  // Covers the 100 Continue write and the parser-driven body read; read_large_body replaces it
  // with its own timer.
  stream_.expires_after(120s);
  const auto expect = req[http::field::expect];
  if (beast::iequals(expect, "100-continue")) {
    // The client waits for a go-ahead before sending a large body.
    static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    net::async_write(stream_, net::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      self->read_body();
    });
    return;
  }
  read_body();
}

// Only a Content-Length above 64 KB takes the direct path; smaller and chunked bodies go through
// the parser.
void HttpSession::read_body() {
  if (const auto length = parser_->content_length(); length && *length > 64 * 1024)
    return read_large_body(static_cast<std::size_t>(*length));
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_body(ec); });
}

void HttpSession::read_large_body(std::size_t length) {
  large_body_.resize(length);
  // Bytes that arrived with the header are already in buffer_ and are copied first: for a
  // 200000-byte body with 5000 bytes buffered, 5000 are copied and the remaining 195000 are read
  // from the socket.
  const std::size_t have = std::min(buffer_.size(), length);
  net::buffer_copy(net::buffer(large_body_.data(), have), buffer_.data());
  buffer_.consume(have);
  if (have == length) return on_large_body({});
  // One deadline for the whole body; it closes the socket, which ends the read.
  stream_.expires_never();
  body_deadline_.expires_after(120s);
  // The weak pointer lets the session be destroyed while the timer waits; after cancel, the wait
  // ends with an error and does nothing.
  body_deadline_.async_wait([weak = weak_from_this()](beast::error_code ec) {
    if (ec) return;
    if (auto self = weak.lock()) {
      beast::error_code ignored;
      self->stream_.socket().close(ignored);
    }
  });
  net::async_read(stream_.socket(), net::buffer(large_body_.data() + have, length - have),
                  [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    self->body_deadline_.cancel();
                    self->on_large_body(ec);
                  });
}

void HttpSession::on_large_body(beast::error_code ec) {
  if (ec) return close();
  // The parser has seen only the header, so its released message has an empty body, which is
  // replaced by the bytes read directly.
  Request req = parser_->release();  // the header; the body was read here
  req.body() = std::move(large_body_);
  // Leaves the moved-from member in a known empty state for the next request on this connection.
  large_body_.clear();
  answer(std::move(req));
}

void HttpSession::on_body(beast::error_code ec) {
  // A chunked body that grows past the limit ends here with body_limit.
  if (ec == http::error::body_limit) return refuse_body(parser_->get().version());
  if (ec) return close();
  answer(parser_->release());
}

void HttpSession::answer(Request&& req) {
  const std::string_view target(req.target().data(), req.target().size());
  if (target.rfind("/api/", 0) == 0) return answer_api(req);
  // A "/ws" request that was not a WebSocket upgrade gets 426.
  if (target == "/ws" || target.rfind("/ws?", 0) == 0)
    return answer_plain(req, http::status::upgrade_required, "This address takes WebSocket connections only.\n");
  // Pages take only GET and HEAD; answer_plain adds the Allow header to the 405.
  if (req.method() != http::verb::get && req.method() != http::verb::head)
    return answer_plain(req, http::status::method_not_allowed, "Method not allowed.\n");
  answer_page(req);
}

void HttpSession::answer_api(Request& req) {
  const std::string_view target(req.target().data(), req.target().size());
  const auto q = target.find('?');
  ApiRequest api;
  api.method = std::string(req.method_string());
  api.path = std::string(target.substr(0, q));
  // The path handed to the router never contains the query; the query goes through parse_query
  // only when a '?' is present.
  if (q != std::string_view::npos) api.query = parse_query(target.substr(q + 1));
  api.body = std::move(req.body());  // bodies run to megabytes: moved, not copied
  api.bearer = bearer_token(req);

  ApiContext ctx = app_.context();
  ApiReply reply = app_.router.handle(api, ctx);
  // A reply that carries events is sent as an event stream instead of a single body.
  if (!reply.events.empty()) return start_stream(req, std::move(reply.events));

  http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
  res.set(http::field::server, kServerName);
  res.set(http::field::content_type, reply.content_type);
  res.set(http::field::cache_control, "no-store");
  res.set("X-Content-Type-Options", "nosniff");
  res.keep_alive(req.keep_alive());
  res.body() = std::move(reply.body);
  res.prepare_payload();
  send(std::move(res));
}

void HttpSession::answer_page(const Request& req) {
  const std::string_view target(req.target().data(), req.target().size());
  const PageLookup found = app_.pages.lookup(target);
  // Paths the page folder rejects get 400; an empty page folder gets 404 with a build hint.
  if (found.result == PageLookup::Result::BadPath)
    return answer_plain(req, http::status::bad_request, "Bad path.\n");
  if (found.result == PageLookup::Result::NoPages)
    return answer_plain(req, http::status::not_found, "No pages are built. Run: cd web && npx vite build\n");

  // Read whole: one read from the page cache beats the file body's 4 KB steps, and the built
  // pages are small enough to hold.
  std::string content;
  // HEAD skips the read and takes its size from file_size; a GET whose read fails gets 404.
  if (req.method() == http::verb::get && !read_whole_file(found.file, content))
    return answer_plain(req, http::status::not_found, "Not found.\n");
  std::error_code size_ec;
  const auto size = req.method() == http::verb::get ? content.size() : std::filesystem::file_size(found.file, size_ec);
  if (size_ec) return answer_plain(req, http::status::not_found, "Not found.\n");

  http::response<http::string_body> res{http::status::ok, req.version()};
  res.set(http::field::server, kServerName);
  res.set(http::field::content_type, PageFolder::content_type(found.file));
  res.set("X-Content-Type-Options", "nosniff");
  // Hashed build output never changes under its name; pages are checked again every time.
  const bool hashed = target.rfind("/assets/", 0) == 0 && found.result == PageLookup::Result::Found;
  res.set(http::field::cache_control, hashed ? "public, max-age=31536000, immutable" : "no-cache");
  res.keep_alive(req.keep_alive());
  res.body() = std::move(content);
  // Set after the body and without prepare_payload, so a HEAD reply reports the file's size while
  // its body stays empty; for GET it equals the content size.
  res.content_length(size);  // for HEAD: the size the body would have
  send(std::move(res));
}

void HttpSession::answer_plain(const Request& req, http::status status, std::string text) {
  http::response<http::string_body> res{status, req.version()};
  res.set(http::field::server, kServerName);
  res.set(http::field::content_type, "text/plain; charset=utf-8");
  if (status == http::status::method_not_allowed) res.set(http::field::allow, "GET, HEAD");
  res.keep_alive(req.keep_alive());
  res.body() = std::move(text);
  res.prepare_payload();
  send(std::move(res));
}

template <class Body>
void HttpSession::send(http::response<Body>&& res) {
  // The message goes on the heap and in_flight_ holds it, because the write handler captures only
  // the session while the response must outlive the asynchronous write.
  auto message = std::make_shared<http::response<Body>>(std::move(res));
  in_flight_ = message;
  const bool keep_alive = message->keep_alive();
  stream_.expires_after(120s);
  http::async_write(stream_, *message, [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
    self->on_written(keep_alive, ec);
  });
}

// Every ordinary reply ends here: an error or a non-keep-alive reply closes, otherwise the
// connection reads its next request.
void HttpSession::on_written(bool keep_alive, beast::error_code ec) {
  in_flight_.reset();
  if (ec || !keep_alive) return close();
  read_request();
}

void HttpSession::start_stream(const Request& req, std::vector<std::string> events) {
  // The response and its serializer both live in stream_header_ so they outlive
  // async_write_header; the body follows as hand-made chunks, one per event.
  auto res = std::make_shared<http::response<http::empty_body>>(http::status::ok, req.version());
  res->set(http::field::server, kServerName);
  res->set(http::field::content_type, "text/event-stream; charset=utf-8");
  res->set(http::field::cache_control, "no-cache");
  res->set("X-Accel-Buffering", "no");
  res->keep_alive(req.keep_alive());
  res->chunked(true);
  auto serializer = std::make_shared<http::response_serializer<http::empty_body>>(*res);
  stream_header_ = std::make_shared<std::pair<decltype(res), decltype(serializer)>>(res, serializer);
  events_ = std::move(events);
  next_event_ = 0;
  // Stored because req is gone by the time the final chunk is written.
  stream_keep_alive_ = req.keep_alive();
  // Set once for the whole stream; the chunk writes and pauses do not renew it.
  stream_.expires_after(120s);
  http::async_write_header(stream_, *serializer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->close();
    self->write_next_event();
  });
}

void HttpSession::write_next_event() {
  // After the last event, the zero-length final chunk ends the chunked body, and the streaming
  // state is released before on_written decides on keep-alive.
  if (next_event_ == events_.size()) {
    net::async_write(stream_, http::make_chunk_last(), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->events_.clear();
      self->stream_header_.reset();
      self->on_written(self->stream_keep_alive_, ec);
    });
    return;
  }
  // The index advances before the write; the reference stays valid because events_ is not changed
  // until the final chunk.
  const std::string& event = events_[next_event_++];
  net::async_write(stream_, http::make_chunk(net::buffer(event)),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     if (ec) return self->close();
                     // With 3 events and a 30 ms delay, the client gets a chunk and then a 30 ms
                     // pause, three times over; the third pause comes before the final chunk.
                     const int delay = self->app_.settings.chat_chunk_delay_ms;
                     if (delay <= 0) return self->write_next_event();
                     self->pause_.expires_after(std::chrono::milliseconds(delay));
                     self->pause_.async_wait([self](beast::error_code wait_ec) {
                       if (wait_ec) return self->close();
                       self->write_next_event();
                     });
                   });
}

// keep_alive false makes this reply the last one on the connection; the body is JSON with a fixed
// error message.
void HttpSession::refuse_body(unsigned version) {
  http::response<http::string_body> res{http::status::ok, version};
  res.set(http::field::server, kServerName);
  res.set(http::field::content_type, "application/json; charset=utf-8");
  res.set(http::field::cache_control, "no-store");
  res.keep_alive(false);
  res.body() = R"({"error":"请求体过大"})";
  res.prepare_payload();
  auto message = std::make_shared<http::response<http::string_body>>(std::move(res));
  in_flight_ = message;
  // The refusal itself must be written within 30 seconds.
  stream_.expires_after(30s);
  http::async_write(stream_, *message, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->in_flight_.reset();
    if (ec) return self->close();
    beast::error_code ignored;
    // Shutting down only the sending side lets the client see the end of the reply while its
    // remaining upload is still read and dropped.
    self->stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    self->scratch_.resize(64 * 1024);
    // Set once, so draining lasts at most 5 seconds in total, however much the client keeps
    // sending.
    self->stream_.expires_after(5s);
    self->drain();
  });
}

void HttpSession::drain() {
  // Reads into scratch_ and discards the data, up to 64 KB at a time, until the client closes, an
  // error occurs or the deadline passes.
  stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->close();
    self->drain();
  });
}

void HttpSession::close() {
  beast::error_code ignored;
  // Errors are ignored because the peer may already be gone.
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace veltrix
