// One HTTP connection: reads requests (header first, so the body limit fits the path), answers
// /api/ paths through the router, streams chat events, serves pages, and hands "/ws" upgrades
// to the hub.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app.hpp"

namespace veltrix {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket&& socket, App& app);
  void start();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void read_request();
  void on_header(boost::beast::error_code ec);
  void read_body();
  // Bodies of known large size go straight into one string: one read operation instead of
  // dozens of 64 KB parser steps, each with its own timer and thread hand-off.
  void read_large_body(std::size_t length);
  void on_large_body(boost::beast::error_code ec);
  void on_body(boost::beast::error_code ec);
  void answer(Request&& req);
  void answer_api(Request& req);
  void answer_page(const Request& req);
  void answer_plain(const Request& req, boost::beast::http::status status, std::string text);
  template <class Body>
  void send(boost::beast::http::response<Body>&& res);
  void on_written(bool keep_alive, boost::beast::error_code ec);

  void start_stream(const Request& req, std::vector<std::string> events);
  void write_next_event();

  // Answers a body that is too large, then reads and drops what the client still sends
  // (so it can read the answer) before closing.
  void refuse_body(unsigned version);
  void drain();
  void close();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  App& app_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<void> in_flight_;  // the response being written

  // Streaming state.
  std::vector<std::string> events_;
  std::size_t next_event_ = 0;
  bool stream_keep_alive_ = false;
  boost::asio::steady_timer pause_;
  std::shared_ptr<void> stream_header_;
  std::vector<char> scratch_;
  std::string large_body_;
  boost::asio::steady_timer body_deadline_;
};

}  // namespace veltrix
