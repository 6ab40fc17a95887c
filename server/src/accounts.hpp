// Accounts: the user record as the pages read it, and sign-in tokens.
#pragma once

#include <string>

#include "api.hpp"

namespace veltrix {

// The user record: id, email, username, is_admin, avatar_url, bio, created_at, last_login, visit_count.
Json user_json(Connection& c, const std::string& user_id);
// Creates a sign-in token for the user (stored only as its digest) and returns it.
std::string issue_token(Connection& c, const std::string& user_id, int valid_days);
// Counts a sign-in: last_login, login_count, visit_count.
void count_sign_in(Connection& c, const std::string& user_id);
// {"success":true,"token":...,"user":...}
ApiReply signed_in_reply(Connection& c, const std::string& user_id, const std::string& token);

}  // namespace veltrix
