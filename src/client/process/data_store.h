// A key/value store of texts in an SQLite file, data_store.db in the program's directory of the
// user's XDG configuration directory. Values go in as bound parameters. A store that cannot be
// opened logs one error line; its writes then do nothing and its reads find nothing.
#pragma once

#include <optional>
#include <string>

struct sqlite3;

class DataStore {
 public:
  // <XDG config home>/<program name>/data_store.db, the directory made when missing. Without an
  // absolute XDG_CONFIG_HOME or HOME it logs one line and answers a store that is not open.
  static DataStore open_default();
  // Where open_default puts the store, empty when there is no base directory.
  static std::string default_path();
  explicit DataStore(const std::string& path);
  ~DataStore();
  DataStore(DataStore&& other) noexcept : path(std::move(other.path)), db_(other.db_) { other.db_ = nullptr; }
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  bool is_open() const { return db_ != nullptr; }
  // Replaces any earlier value under the key, in one transaction.
  void write(const std::string& key, const std::string& value);
  std::optional<std::string> read(const std::string& key);

  std::string path;

 private:
  DataStore() = default;
  sqlite3* db_ = nullptr;
};
