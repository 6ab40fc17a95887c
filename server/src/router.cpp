/*
 * Holds routes in insertion order and dispatches API requests to them. body_limit and handle both
 * take the first route whose method and path match, so the order of the calls in build_router
 * decides between duplicates.
 */
#include "router.hpp"

#include <iostream>

namespace veltrix {

void Router::add(std::string method, std::string path, std::size_t max_body, Handler handler) {
  routes_.push_back(Route{std::move(method), std::move(path), max_body, std::move(handler)});
}

std::size_t Router::body_limit(std::string_view method, std::string_view path) const {
  for (const auto& r : routes_)
    if (r.method == method && r.path == path) return r.max_body;
  // Pairs that match no route get the smallest tier.
  return kSmallBody;
}

ApiReply Router::handle(const ApiRequest& req, ApiContext& ctx) const {
  bool path_known = false;
  for (const auto& r : routes_) {
    if (r.path != req.path) continue;
    path_known = true;
    if (r.method != req.method) continue;
    try {
      return r.handler(req, ctx);
    } catch (const ApiError& e) {
      // ApiError text reaches the client unchanged; database and other failures are logged with
      // method and path, and the client gets only a fixed message.
      return error_reply(e.what());
    } catch (const DbError& e) {
      std::cerr << "[service] database error on " << req.method << ' ' << req.path << ": " << e.what()
                << std::endl;
      return error_reply("服务暂时不可用，请稍后重试");
    } catch (const std::exception& e) {
      std::cerr << "[service] failure on " << req.method << ' ' << req.path << ": " << e.what() << std::endl;
      return error_reply("服务内部错误");
    }
  }
  // A path registered only under other methods gets a different message from an unknown path.
  return error_reply(path_known ? "不支持的请求方法" : "未知的接口");
}

Router build_router(const Settings& settings) {
  Router router;
  add_account_routes(router);
  add_sms_routes(router);
  add_brain_routes(router, settings);
  add_engine_routes(router);
  add_sensing_routes(router);
  add_chat_routes(router);
  return router;
}

}  // namespace veltrix
