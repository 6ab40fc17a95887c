#include "schema.hpp"

namespace veltrix {

// Times are milliseconds since the epoch. Tokens are stored only as SHA-256 digests.
// Every per-user table cascades on account deletion.
const char* const kSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id            TEXT PRIMARY KEY,
  email         TEXT UNIQUE,
  phone         TEXT UNIQUE,
  username      TEXT NOT NULL DEFAULT '',
  password_hash TEXT,
  is_admin      INTEGER NOT NULL DEFAULT 0,
  avatar_url    TEXT NOT NULL DEFAULT '',
  bio           TEXT NOT NULL DEFAULT '',
  created_at    INTEGER NOT NULL,
  last_login    INTEGER,
  login_count   INTEGER NOT NULL DEFAULT 0,
  visit_count   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);

CREATE TABLE IF NOT EXISTS brain_states (
  user_id    TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  state      TEXT NOT NULL,
  size       INTEGER NOT NULL,
  revision   INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);

-- Monologues and dream-log records; the digest keeps a re-sent record from being stored twice.
CREATE TABLE IF NOT EXISTS journal (
  id         INTEGER PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  kind       TEXT NOT NULL,
  digest     TEXT NOT NULL,
  record     TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (user_id, kind, digest)
);
CREATE INDEX IF NOT EXISTS journal_by_time ON journal(user_id, kind, created_at);

CREATE TABLE IF NOT EXISTS sync_entries (
  id         INTEGER PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  category   TEXT NOT NULL,
  digest     TEXT NOT NULL,
  body       TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (user_id, category, digest)
);

CREATE TABLE IF NOT EXISTS cases (
  id         INTEGER PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  category   TEXT NOT NULL,
  case_data  TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS cases_by_user ON cases(user_id, created_at);

CREATE TABLE IF NOT EXISTS hrv_stats (
  user_id    TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  stats      TEXT NOT NULL,
  sessions   TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);

-- Latest posted state of each mind engine (moral, pain, philosophy, evolution).
CREATE TABLE IF NOT EXISTS engine_states (
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  engine     TEXT NOT NULL,
  state      TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, engine)
);

CREATE TABLE IF NOT EXISTS evolution_snapshots (
  id         INTEGER PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  snapshot   TEXT NOT NULL,
  created_at INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS health_snapshots (
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  day        TEXT NOT NULL,
  source     TEXT NOT NULL,
  data       TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, day, source)
);

CREATE TABLE IF NOT EXISTS activity (
  id         INTEGER PRIMARY KEY,
  user_id    TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  feature    TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS activity_by_user ON activity(user_id, id);

CREATE TABLE IF NOT EXISTS telemetry (
  id          INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL,
  user_agent  TEXT NOT NULL,
  url         TEXT NOT NULL,
  item        TEXT NOT NULL
);
)sql";

}  // namespace veltrix
