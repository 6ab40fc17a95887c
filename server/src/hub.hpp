// The branch hub behind "/ws": every signed-in device of a user is a branch; the hub keeps the
// list of branches per user, tells a user's branches when one joins or leaves, and passes data
// from one branch to the same user's other branches (never to another user's).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "json.hpp"

namespace veltrix {

class HubPeer {
 public:
  virtual ~HubPeer() = default;
  // Queues one text frame; safe from any thread.
  virtual void deliver(std::string text) = 0;
};

class Hub {
 public:
  // Adds a branch and returns its id; `branches` receives the user's branch list (this one included).
  std::string join(const std::string& user_id, Json device, std::weak_ptr<HubPeer> peer, Json& branches);
  void leave(const std::string& branch_id);
  // Sends a data message to the user's other branches; returns how many were reached.
  int relay(const std::string& branch_id, const std::string& entity, const Json& payload);

 private:
  struct Branch {
    std::string id;
    std::string user_id;
    Json device;
    long long connected_at = 0;
    std::weak_ptr<HubPeer> peer;
  };
  static Json describe(const Branch& b);
  // The live peers of the user's branches other than `except`.
  std::vector<std::shared_ptr<HubPeer>> others_locked(const std::string& user_id, const std::string& except);

  std::mutex mutex_;
  std::map<std::string, Branch> branches_;
};

}  // namespace veltrix
