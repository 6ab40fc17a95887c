/*
 * Binds a TCP listener to the configured host and port and accepts connections in an endless
 * chain, handing each socket to an HttpSession on its own strand. One io_context runs on a pool of
 * threads until SIGINT or SIGTERM stops it. The Listener stays alive only through the shared
 * pointer captured by its pending accept. App is passed by reference to every session.
 */
#include "server.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <algorithm>
#include <iostream>
#include <thread>
#include <vector>

#include "http_session.hpp"

namespace veltrix {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(net::io_context& ioc, tcp::acceptor&& acceptor, App& app)
      : ioc_(ioc), acceptor_(std::move(acceptor)), app_(app) {}

  void accept() {
    // Each accepted socket gets its own strand, so the handlers of one connection never run at the
    // same time on different pool threads.
    acceptor_.async_accept(net::make_strand(ioc_), [self = shared_from_this()](boost::system::error_code ec,
                                                                              tcp::socket socket) {
      if (!ec) {
        boost::system::error_code ignored;
        // A failure to turn off Nagle's delay is ignored; the connection is still served.
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<HttpSession>(std::move(socket), self->app_)->start();
      }
      // The next accept is armed even after a failed accept, as long as the acceptor is still
      // open.
      if (self->acceptor_.is_open()) self->accept();
    });
  }

 private:
  net::io_context& ioc_;
  tcp::acceptor acceptor_;
  App& app_;
};

}  // namespace

int run_server(App& app) {
  const unsigned threads =
      app.settings.threads ? app.settings.threads : std::max(4u, std::thread::hardware_concurrency());
  net::io_context ioc(static_cast<int>(threads));

  boost::system::error_code ec;
  const auto address = net::ip::make_address(app.settings.host, ec);
  if (ec) {
    std::cerr << "bad --host " << app.settings.host << ": " << ec.message() << std::endl;
    // Exit code 2 means an unreadable address; exit code 1 means an open, bind or listen failure.
    return 2;
  }
  tcp::acceptor acceptor(ioc);
  const tcp::endpoint endpoint(address, app.settings.port);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    std::cerr << "cannot listen on " << app.settings.host << ':' << app.settings.port << ": " << ec.message()
              << std::endl;
    return 1;
  }
  // Read before the acceptor is moved into the Listener. With port 0 this gives the port the
  // system chose.
  const auto bound = acceptor.local_endpoint();
  // IPv6 addresses are bracketed so the printed URL stays valid.
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  std::make_shared<Listener>(ioc, std::move(acceptor), app)->accept();

  net::signal_set signals(ioc, SIGINT, SIGTERM);
  // The first signal stops the context, which makes every run() call return.
  signals.async_wait([&ioc](boost::system::error_code, int) { ioc.stop(); });

  std::cout << "listening on http://" << host << ':' << bound.port() << std::endl;
  std::cout << "pages: " << (app.pages.root().empty() ? "(none found at " + app.settings.pages_dir + ")"
                                                       : app.pages.root().string())
            << std::endl;

  std::vector<std::thread> pool;
  // threads − 1 extra threads start here; the calling thread is the last runner.
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back([&ioc] { ioc.run(); });
  ioc.run();
  for (auto& t : pool) t.join();
  std::cout << "stopped" << std::endl;
  return 0;
}

}  // namespace veltrix
