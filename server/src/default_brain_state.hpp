// The state a newly initialised brain starts from (the same record the profile page's reset sends).
#pragma once

#include <cstdint>
#include <string>

#include "json.hpp"

namespace veltrix {
Json default_brain_state(const std::string& user_id, std::int64_t now_ms);
}
