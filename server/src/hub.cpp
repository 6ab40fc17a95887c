/*
 * Keeps every authenticated connection's branch in one map keyed by branch id and guarded by
 * mutex_, and sends JSON notes to the same user's other live peers. join, leave and relay each
 * take a snapshot of the recipients under the lock and call deliver only after releasing it, so no
 * peer is called while the mutex is held.
 */
#include "hub.hpp"

#include <vector>

#include "clock.hpp"
#include "crypto.hpp"

namespace veltrix {

Json Hub::describe(const Branch& b) {
  Json out = Json::object();
  out.set("branchId", b.id);
  out.set("deviceInfo", b.device);
  out.set("connectedAt", b.connected_at);
  return out;
}

// The caller must hold mutex_; this scans every branch and skips peers whose owner is gone.
std::vector<std::shared_ptr<HubPeer>> Hub::others_locked(const std::string& user_id, const std::string& except) {
  std::vector<std::shared_ptr<HubPeer>> peers;
  for (const auto& [id, b] : branches_)
    if (b.user_id == user_id && id != except)
      if (auto p = b.peer.lock()) peers.push_back(std::move(p));
  return peers;
}

std::string Hub::join(const std::string& user_id, Json device, std::weak_ptr<HubPeer> peer, Json& branches) {
  Branch b;
  b.id = "br-" + new_id().substr(0, 12);
  b.user_id = user_id;
  b.device = std::move(device);
  b.connected_at = static_cast<long long>(now_ms());
  b.peer = std::move(peer);

  Json joined = Json::object();
  joined.set("type", "branch_joined");
  joined.set("branch", describe(b));
  const std::string note = joined.dump();

  std::vector<std::shared_ptr<HubPeer>> others;
  branches = Json::array();
  {
    std::lock_guard lock(mutex_);
    // Collected before the insert, so the new branch never notifies itself; the returned list,
    // built afterwards, includes it and is ordered by branch id rather than by join time.
    others = others_locked(user_id, b.id);
    branches_[b.id] = b;
    for (const auto& [id, other] : branches_)
      if (other.user_id == user_id) branches.push(describe(other));
  }
  for (auto& p : others) p->deliver(note);
  return b.id;
}

void Hub::leave(const std::string& branch_id) {
  std::vector<std::shared_ptr<HubPeer>> others;
  {
    std::lock_guard lock(mutex_);
    auto it = branches_.find(branch_id);
    // An unknown or already removed id is a no-op, so the session's destructor and on_read may
    // both call leave.
    if (it == branches_.end()) return;
    const std::string user_id = it->second.user_id;
    branches_.erase(it);
    others = others_locked(user_id, branch_id);
  }
  Json left = Json::object();
  left.set("type", "branch_left");
  left.set("branchId", branch_id);
  const std::string note = left.dump();
  for (auto& p : others) p->deliver(note);
}

int Hub::relay(const std::string& branch_id, const std::string& entity, const Json& payload) {
  std::vector<std::shared_ptr<HubPeer>> others;
  {
    std::lock_guard lock(mutex_);
    auto it = branches_.find(branch_id);
    if (it == branches_.end()) return 0;
    others = others_locked(it->second.user_id, branch_id);
  }
  Json message = Json::object();
  message.set("type", "data");
  message.set("entity", entity);
  message.set("payload", payload);
  message.set("fromBranch", branch_id);
  message.set("timestamp", static_cast<long long>(now_ms()));
  const std::string text = message.dump();
  for (auto& p : others) p->deliver(text);
  // Counts the peers that were live at snapshot time, whether or not their delivery later
  // succeeds.
  return static_cast<int>(others.size());
}

}  // namespace veltrix
