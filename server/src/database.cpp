/*
 * Implements the SQLite layer. Database hands out pooled Connections through Lease, Connection
 * caches prepared statements keyed by SQL text, Statement binds parameters and reads columns, and
 * Transaction brackets writes. A Lease puts its connection back in the idle pool when destroyed,
 * unless that connection is still inside a transaction. Cached statements belong to their
 * connection, and a Statement only resets them when it goes out of scope. Transaction takes the
 * shared write mutex before BEGIN IMMEDIATE, so this process's writers run one at a time.
 */
#include "database.hpp"

#include "schema.hpp"

namespace veltrix {

namespace {

// Marked noreturn so step() can end on a raise without a return statement.
[[noreturn]] void raise(sqlite3* db, const char* what) {
  throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

// The cache owns the handle, so this only resets it and clears its bindings for the next user of
// the same SQL; a moved-from Statement holds null and does nothing.
Statement::~Statement() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may die right away; the
// Borrowed overload uses SQLITE_STATIC and skips the copy.
Statement& Statement::bind(int index, std::string_view text) {
  if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    raise(sqlite3_db_handle(stmt_), "bind");
  return *this;
}

Statement& Statement::bind(int index, Borrowed text) {
  if (sqlite3_bind_text64(stmt_, index, text.text.data(), text.text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
    raise(sqlite3_db_handle(stmt_), "bind");
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) raise(sqlite3_db_handle(stmt_), "bind");
  return *this;
}

Statement& Statement::bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) raise(sqlite3_db_handle(stmt_), "bind");
  return *this;
}

Statement& Statement::bind(int index, std::nullptr_t) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) raise(sqlite3_db_handle(stmt_), "bind");
  return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& text) {
  return text ? bind(index, std::string_view(*text)) : bind(index, nullptr);
}

// Any result other than a row or done throws DbError, e.g. a constraint violation or a lock still
// busy after the timeout.
bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  raise(sqlite3_db_handle(stmt_), "step");
}

std::string Statement::text(int column) const { return std::string(text_view(column)); }

// Text is fetched before its byte count so the count matches the converted text; a NULL column
// reads as empty, which only is_null tells apart.
std::string_view Statement::text_view(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string_view();
}

std::int64_t Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Connection::Connection(const std::string& path, std::mutex& write_lock) : write_lock_(write_lock) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // open_v2 can return a handle even when it fails, so it is closed before throwing.
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError("open " + path + ": " + message);
  }
  // Waits up to 15 s for locks held by other connections before a call fails as busy.
  sqlite3_busy_timeout(db_, 15000);
  exec("PRAGMA page_size=16384");  // takes effect on a new file: brain states span fewer pages
  // WAL keeps readers off the writer's back; a commit is a single append to the log, so a
  // process killed mid-write leaves the last committed state. NORMAL syncs at checkpoints.
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=NORMAL");
  // Multi-megabyte saves: checkpoint every 16 MB of log rather than every 4, trim it afterwards.
  exec("PRAGMA wal_autocheckpoint=1024");
  // Reads of large rows come straight from the mapped file instead of being copied page by page.
  exec("PRAGMA mmap_size=268435456");
  // A negative cache_size is in KiB: 8192 KiB is an 8 MiB page cache per connection.
  exec("PRAGMA cache_size=-8192");
  exec("PRAGMA journal_size_limit=67108864");
  // The foreign_keys setting is per connection, so every new pooled connection sets it again.
  exec("PRAGMA foreign_keys=ON");
}

Connection::~Connection() {
  // Statements are finalized before the close, since SQLite will not fully close a handle that
  // still has unfinalized statements.
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void Connection::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw DbError(text);
  }
}

sqlite3_stmt* Connection::prepare(const char* sql) {
  // Keyed by the SQL text, so the same query text from any call site reuses one prepared
  // statement.
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    raise(db_, "prepare");
  cache_.emplace(sql, stmt);
  return stmt;
}

// lock_ is declared before c_, so the write mutex is held before BEGIN IMMEDIATE runs.
Transaction::Transaction(Connection& c) : lock_(c.write_lock()), c_(c) { c_.exec("BEGIN IMMEDIATE"); }

// Rollback errors are swallowed because this destructor may run while an exception is already
// unwinding.
Transaction::~Transaction() {
  if (!open_) return;
  try {
    c_.exec("ROLLBACK");
  } catch (...) {
  }
}

// If COMMIT throws, open_ stays true and the destructor rolls back.
void Transaction::commit() {
  c_.exec("COMMIT");
  open_ = false;
}

// The schema is applied inside a transaction on the first connection, which then goes into the
// idle pool.
Database::Database(std::string path) : path_(std::move(path)) {
  auto lease = acquire();
  Transaction tx(*lease);
  lease->exec(kSchemaSql);
  tx.commit();
}

// Reuses the most recently returned connection; the pool mutex is released before opening a new
// one, so a slow open does not block other callers.
Database::Lease Database::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  return Lease(*this, std::make_unique<Connection>(path_, write_lock_));
}

// A moved-from Lease holds no connection.
Database::Lease::~Lease() {
  if (!c_) return;
  // A connection left inside a transaction (an exception escaped) is not reused.
  if (!sqlite3_get_autocommit(c_->handle())) return;
  std::lock_guard lock(db_.mutex_);
  db_.idle_.push_back(std::move(c_));
}

}  // namespace veltrix
