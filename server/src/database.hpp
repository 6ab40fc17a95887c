// SQLite access: a pool of connections (WAL mode, foreign keys on), cached prepared statements
// with parameter binding only, and write transactions that take the write lock up front.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrix {

struct DbError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Text bound without a copy; it must stay alive until the statement has run.
struct Borrowed {
  std::string_view text;
};

class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::nullptr_t);
  Statement& bind(int index, const std::optional<std::string>& text);
  Statement& bind(int index, Borrowed text);

  // Runs one step; true while a row is available.
  bool step();
  // Runs a statement that returns no rows.
  void run() {
    while (step()) {
    }
  }

  std::string text(int column) const;
  // The column's text without a copy; valid until the next step.
  std::string_view text_view(int column) const;
  std::int64_t int64(int column) const;
  double real(int column) const;
  bool is_null(int column) const;

 private:
  sqlite3_stmt* stmt_;
};

class Connection {
 public:
  // `write_lock` serialises this process's write transactions (see Transaction).
  Connection(const std::string& path, std::mutex& write_lock);
  ~Connection();
  Connection(const Connection&) = delete;

  void exec(const char* sql);
  // A cached statement with the given parameters bound (1-based, in order).
  template <typename... Args>
  Statement query(const char* sql, const Args&... args) {
    Statement st(prepare(sql));
    int index = 0;
    (st.bind(++index, args), ...);
    return st;
  }
  std::int64_t changes() const { return sqlite3_changes64(db_); }
  std::int64_t last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
  sqlite3* handle() { return db_; }
  std::mutex& write_lock() { return write_lock_; }

 private:
  sqlite3_stmt* prepare(const char* sql);
  sqlite3* db_ = nullptr;
  std::mutex& write_lock_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without commit(). Writers of this process
// queue on a mutex first: a waiting writer then starts the moment the lock is free, instead of
// polling SQLite's busy handler with growing sleeps.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  void commit();

 private:
  std::unique_lock<std::mutex> lock_;
  Connection& c_;
  bool open_ = true;
};

class Database {
 public:
  // Opens (creating when missing) the database file and applies the schema.
  explicit Database(std::string path);

  class Lease {
   public:
    Lease(Database& db, std::unique_ptr<Connection> c) : db_(db), c_(std::move(c)) {}
    Lease(Lease&&) = default;
    ~Lease();
    Connection& operator*() { return *c_; }
    Connection* operator->() { return c_.get(); }

   private:
    Database& db_;
    std::unique_ptr<Connection> c_;
  };
  Lease acquire();

 private:
  friend class Lease;
  std::string path_;
  std::mutex write_lock_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace veltrix
