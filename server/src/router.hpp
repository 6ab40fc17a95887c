// The table of /api/ paths: method, path, largest accepted body, handler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api.hpp"

namespace veltrix {

// Body size tiers; the largest (brain states and other uploads) is a setting.
constexpr std::size_t kSmallBody = 64 * 1024;
constexpr std::size_t kMediumBody = 1024 * 1024;
constexpr std::size_t kImageBody = 8 * 1024 * 1024;

class Router {
 public:
  void add(std::string method, std::string path, std::size_t max_body, Handler handler);
  std::size_t body_limit(std::string_view method, std::string_view path) const;
  // Runs the handler; every failure becomes a reply with an `error` field.
  ApiReply handle(const ApiRequest& req, ApiContext& ctx) const;

 private:
  struct Route {
    std::string method;
    std::string path;
    std::size_t max_body;
    Handler handler;
  };
  std::vector<Route> routes_;
};

void add_account_routes(Router& router);
void add_sms_routes(Router& router);
void add_brain_routes(Router& router, const Settings& settings);
void add_engine_routes(Router& router);
void add_sensing_routes(Router& router);
void add_chat_routes(Router& router);

// Every route of the service.
Router build_router(const Settings& settings);

}  // namespace veltrix
