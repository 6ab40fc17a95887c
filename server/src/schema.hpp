// The database schema, applied at every start (idempotent).
#pragma once

namespace veltrix {
extern const char* const kSchemaSql;
}
