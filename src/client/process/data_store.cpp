#include "client/process/data_store.h"

#include <basedir_fs.h>
#include <sqlite3.h>

#include <cstdlib>

#include "client/process/program.h"

namespace {

// A base directory from the environment: the XDG base directory rules count an unset, empty or
// relative value as unset (a relative one would put the store under whatever directory the
// program was started from).
std::string absolute_directory(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string DataStore::default_path() {
  std::string base = absolute_directory("XDG_CONFIG_HOME");
  if (base.empty()) {
    std::string home = absolute_directory("HOME");
    if (!home.empty()) base = home + "/.config";
  }
  // Never the root of the file system: without a base directory there is no store.
  if (base.empty()) return "";
  return base + "/" + program_name() + "/data_store.db";
}

DataStore DataStore::open_default() {
  std::string path = default_path();
  if (path.empty()) {
    log_error(
        "Data store unavaible, cannot load/save data. (neither XDG_CONFIG_HOME nor HOME names an absolute directory)");
    return DataStore();
  }
  // A directory that cannot be made shows as a database that cannot be opened.
  xdgMakePath(path.substr(0, path.find_last_of('/')).c_str(), 0700);
  return DataStore(path);
}

DataStore::DataStore(const std::string& path) : path(path) {
  sqlite3* db = nullptr;
  int status = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (status == SQLITE_OK)
    status = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data_store (key TEXT PRIMARY KEY, value TEXT)", nullptr,
                          nullptr, nullptr);
  if (status != SQLITE_OK) {
    const char* reason = db != nullptr ? sqlite3_errmsg(db) : nullptr;
    log_error("Data store unavaible, cannot load/save data. (at '" + path + "' with '" +
              (reason != nullptr ? reason : "unknown") + "')");
    sqlite3_close(db);
    return;
  }
  db_ = db;
}

DataStore::~DataStore() { sqlite3_close(db_); }

void DataStore::write(const std::string& key, const std::string& value) {
  if (db_ == nullptr) return;
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  bool done = false;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO data_store (key, value) VALUES (?1, ?2)", -1, &statement,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    done = sqlite3_step(statement) == SQLITE_DONE;
  }
  // Read now: finalising and rolling back overwrite it.
  std::string reason = done ? "" : sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  sqlite3_exec(db_, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (!done) log_error(std::string("Data store cannot save '") + key + "': " + reason);
}

std::optional<std::string> DataStore::read(const std::string& key) {
  if (db_ == nullptr) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  std::optional<std::string> value;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM data_store WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      if (text != nullptr) value = std::string(reinterpret_cast<const char*>(text));
    }
  }
  sqlite3_finalize(statement);
  return value;
}
