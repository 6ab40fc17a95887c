// One WebSocket connection to the hub ("/ws"): JSON text frames auth, ping and data in;
// auth_ok, auth_error, pong, branch_joined, branch_left, data and error out.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <string>

#include "app.hpp"

namespace veltrix {

class HubSession : public HubPeer, public std::enable_shared_from_this<HubSession> {
 public:
  HubSession(boost::asio::ip::tcp::socket&& socket, App& app);
  ~HubSession() override;
  void start(boost::beast::http::request<boost::beast::http::string_body> upgrade);
  void deliver(std::string text) override;

 private:
  void read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void handle(const std::string& text);
  void handle_auth(const Json& message);
  void send(const Json& message);
  void write_next();
  void close_after_writes();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;
  App& app_;
  std::string user_id_;
  std::string branch_id_;
  bool closing_ = false;
};

}  // namespace veltrix
