// The SQLite side of the saved progress: opening with recovery or a read-only copy, one prepared
// statement per operation, each write committed on its own unless a transaction groups it, and
// the run carried on in memory once the file refuses a write.
#include "platform/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/Excerpt.h"

namespace platform {

namespace {

// Opening may meet another program recovering the log of a crashed run, which takes a moment;
// once the game plays, a write that waits for the lock holds a frame, so a lock held for longer
// than a few milliseconds counts as a failed write.
constexpr int kOpenLockWaitMs = 2000;
constexpr int kPlayLockWaitMs = 5;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Statements are shared for the life of the store, so each use leaves it reset and unbound
// whichever way it returns; otherwise a read would keep a snapshot open and block checkpoints.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // A null pointer would bind SQL NULL, which the table refuses: an empty view is an empty text.
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "", text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
  }
  void BindInt(int index, int value) { sqlite3_bind_int(statement, index, value); }
  int Step() { return sqlite3_step(statement); }

 private:
  sqlite3_stmt* statement;
};

// Only these say that the file itself is bad; anything else (locked, no permission, disk error)
// is a problem of the moment, and moving a good save aside for it would lose the player's data.
bool MeansUnreadableFile(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

bool IsInt32(sqlite3_int64 value) {
  return value >= INT_MIN && value <= INT_MAX;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) {
    return {};
  }
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite's URI form of a path, so that query parameters can be added to it.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (kPlain.find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  uri += query;
  return uri;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The companions travel with the file: a hot rollback journal or WAL left beside a fresh
// database would be replayed into it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool AnyExists(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    return true;
  }
  for (const char* suffix : kCompanionSuffixes) {
    if (std::filesystem::exists(WithSuffix(file, suffix), error)) {
      return true;
    }
  }
  return false;
}

// The file and its log copied into a new temporary folder, which the caller removes.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                               std::string& failure) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "busline-save-XXXXXX").string();
  if (error || mkdtemp(pattern.data()) == nullptr) {
    failure = "no temporary folder for a copy";
    return std::nullopt;
  }
  const std::filesystem::path folder = pattern;
  for (const std::string_view suffix : {"", "-wal"}) {
    const std::filesystem::path source = WithSuffix(file, suffix);
    if (!suffix.empty() && !std::filesystem::exists(source, error)) {
      continue;
    }
    std::filesystem::copy_file(source, WithSuffix(folder / file.filename(), suffix), error);
    if (error) {
      failure = "copying " + source.string() + ": " + error.message();
      std::filesystem::remove_all(folder, error);
      return std::nullopt;
    }
  }
  return folder;
}

// An error that happened while opening: what to tell the player's log and whether the file
// itself is to blame.
struct OpenError {
  std::string message;
  int resultCode = SQLITE_ERROR;
  bool unreadableFile = false;
};

// One change of the table. Those of an open transaction are kept, so that the transaction can be
// played again into memory when the file refuses it half-way.
struct Change {
  enum class Kind { SetInt, SetString, Delete, DeleteAll };
  Kind kind = Kind::SetInt;
  std::string key;
  int intValue = 0;
  std::string text;

  std::string Describe() const {
    switch (kind) {
      case Kind::Delete:
        return "delete " + Excerpt::Of(key);
      case Kind::DeleteAll:
        return "delete every key";
      default:
        return "set " + Excerpt::Of(key);
    }
  }
};

StatementPtr PrepareOn(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return StatementPtr{raw};
}

bool RunOn(sqlite3* db, const char* sql, std::string& failure) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Every row of `from` inserted into the table of `to`, values of every kind as they are.
bool CopyRows(sqlite3* from, sqlite3* to, std::string& failure) {
  const StatementPtr read = PrepareOn(from, "SELECT key, value FROM prefs");
  if (!read) {
    failure = sqlite3_errmsg(from);
    return false;
  }
  const StatementPtr write = PrepareOn(to, "INSERT INTO prefs(key, value) VALUES(?1, ?2)");
  if (!write) {
    failure = sqlite3_errmsg(to);
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    sqlite3_bind_value(write.get(), 1, sqlite3_column_value(read.get(), 0));
    sqlite3_bind_value(write.get(), 2, sqlite3_column_value(read.get(), 1));
    const int written = sqlite3_step(write.get());
    sqlite3_reset(write.get());
    if (written != SQLITE_DONE) {
      failure = sqlite3_errmsg(to);
      return false;
    }
  }
  if (rc != SQLITE_DONE) {
    failure = sqlite3_errmsg(from);
    return false;
  }
  return true;
}

// The table of `target` replaced by that of `source`, in one transaction of `target`.
bool ReplaceTable(sqlite3* target, sqlite3* source, std::string& failure) {
  const bool done = RunOn(target, "BEGIN IMMEDIATE", failure) &&
                    RunOn(target, "DELETE FROM prefs", failure) &&
                    CopyRows(source, target, failure) && RunOn(target, "COMMIT", failure);
  if (!done && sqlite3_get_autocommit(target) == 0) {
    sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return done;
}

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path file;
  std::optional<std::filesystem::path> recoveredCorruptFile;
  Access access = Access::MemoryOnly;
  // Declared before the statements so it is closed after them.
  DatabasePtr db;
  // The file's connection while the store is Held, kept for the write back.
  DatabasePtr heldFile;
  StatementPtr getValue;
  StatementPtr hasKey;
  StatementPtr setValue;
  StatementPtr deleteKey;
  StatementPtr deleteAll;
  StatementPtr entries;
  // Recursive, as an open transaction holds it while its writes take it again.
  mutable std::recursive_mutex mutex;
  int transactionDepth = 0;
  // A write of the open transaction failed: SQLite may already have rolled it back, so later
  // writes would land on their own; they are skipped, and the whole transaction rolled back.
  bool transactionFailed = false;
  std::vector<Change> journal;          // the open transaction's changes, in order
  std::vector<std::size_t> savepoints;  // where each open inner transaction began in the journal
  Event<> held;

  void Open();
  std::optional<OpenError> TryOpen(const std::string& location, bool inMemory);
  void OpenUnwritable(const OpenError& error);
  std::optional<std::string> CopyIntoMemory();
  bool CopyFrom(const std::string& uri, std::string& failure);
  std::optional<OpenError> Execute(const char* sql);
  std::optional<OpenError> Prepare(const char* sql, StatementPtr& statement);
  std::optional<OpenError> PrepareStatements();
  void CloseStatements();
  std::optional<OpenError> Failure(int resultCode, std::string_view what);
  std::optional<std::filesystem::path> MoveAside();
  void OpenInMemory();
  void Close();
  int Apply(const Change& change);
  void Write(Change change);
  bool HoldInMemory(std::string_view failure);
  bool ReplayOpenTransaction(std::string& failure);
  bool WriteBack();
  bool WritesSkipped() const { return transactionDepth > 0 && transactionFailed; }
  void BeginTransaction();
  bool EndTransaction(bool keep);
  bool Keep(bool outermost);
  bool ExecuteLogged(const char* sql, std::string_view what);
};

std::optional<OpenError> KeyValueStore::Impl::Failure(int resultCode, std::string_view what) {
  std::string message{what};
  message += ": ";
  message += db != nullptr ? sqlite3_errmsg(db.get()) : sqlite3_errstr(resultCode);
  return OpenError{std::move(message), resultCode, MeansUnreadableFile(resultCode)};
}

std::optional<OpenError> KeyValueStore::Impl::Execute(const char* sql) {
  char* errorText = nullptr;
  const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &errorText);
  sqlite3_free(errorText);
  if (rc != SQLITE_OK) {
    return Failure(rc, sql);
  }
  return std::nullopt;
}

std::optional<OpenError> KeyValueStore::Impl::Prepare(const char* sql, StatementPtr& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  if (rc != SQLITE_OK) {
    return Failure(rc, sql);
  }
  return std::nullopt;
}

std::optional<OpenError> KeyValueStore::Impl::TryOpen(const std::string& location, bool inMemory) {
  sqlite3* raw = nullptr;
  // The in-memory store attaches a saved file by its URI when that cannot be written.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_URI : 0);
  const int openRc = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (openRc != SQLITE_OK) {
    return Failure(openRc, "opening the database");
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kOpenLockWaitMs);

  if (!inMemory) {
    // SQLite quietly opens a file without write permission read-only.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
      return OpenError{"the file is read-only", SQLITE_READONLY, false};
    }
    // Until the file is known to be sound, closing must not checkpoint or delete its log: a bad
    // file is moved aside with its log as they were.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The first statement that reads the file: a file that is not a database fails here.
    sqlite3_stmt* rawStatement = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA journal_mode=WAL", -1, &rawStatement, nullptr);
    StatementPtr journalMode{rawStatement};
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(journalMode.get());
    }
    if (rc != SQLITE_ROW) {
      return Failure(rc, "switching to WAL");
    }
    if (ColumnText(journalMode.get(), 0) != "wal") {
      spdlog::warn("Saved progress {}: WAL is not available here; using a rollback journal",
                   file.string());
    }
    journalMode.reset();
    // In WAL a commit survives a process crash without a sync; Save() adds the sync.
    if (auto error = Execute("PRAGMA synchronous=NORMAL")) {
      return error;
    }

    StatementPtr check;
    if (auto error = Prepare("PRAGMA quick_check", check)) {
      return error;
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
      return Failure(rc, "checking the database");
    }
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      return OpenError{"the database check failed: " + verdict, SQLITE_CORRUPT, true};
    }
  }

  // Here a plain SQL error means a sound database with a table `prefs` that is not ours.
  auto foreignSchema = [](OpenError error) {
    error.unreadableFile = error.unreadableFile || (error.resultCode & 0xff) == SQLITE_ERROR;
    return error;
  };
  // No affinity on the value column, so "123" given as a string stays a string.
  if (auto error =
          Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                  "WITHOUT ROWID")) {
    return foreignSchema(*error);
  }
  if (auto error = PrepareStatements()) {
    return foreignSchema(*error);
  }
  // Sound: the last close may fold the log back into the file again.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db.get(), kPlayLockWaitMs);
  return std::nullopt;
}

std::optional<OpenError> KeyValueStore::Impl::PrepareStatements() {
  const std::pair<const char*, StatementPtr*> statements[] = {
      {"SELECT value FROM prefs WHERE key = ?1", &getValue},
      {"SELECT 1 FROM prefs WHERE key = ?1", &hasKey},
      {"INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &setValue},
      {"DELETE FROM prefs WHERE key = ?1", &deleteKey},
      {"DELETE FROM prefs", &deleteAll},
      {"SELECT key, value FROM prefs ORDER BY key", &entries},
  };
  for (const auto& [sql, statement] : statements) {
    if (auto error = Prepare(sql, *statement)) {
      return error;
    }
  }
  return std::nullopt;
}

void KeyValueStore::Impl::CloseStatements() {
  getValue.reset();
  hasKey.reset();
  setValue.reset();
  deleteKey.reset();
  deleteAll.reset();
  entries.reset();
}

void KeyValueStore::Impl::Close() {
  CloseStatements();
  db.reset();
  heldFile.reset();
}

std::optional<std::filesystem::path> KeyValueStore::Impl::MoveAside() {
  const std::string base = file.string() + ".corrupt-" + TimeStamp();
  std::filesystem::path aside = base;
  for (int counter = 2; AnyExists(aside); ++counter) {
    aside = base + "-" + std::to_string(counter);
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    spdlog::error("Saved progress {} is unreadable and could not be moved aside to {}: {}",
                  file.string(), aside.string(), error.message());
    return std::nullopt;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (std::filesystem::exists(companion, error)) {
      std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
      if (error) {
        // Left in place it would be replayed into the fresh database.
        std::filesystem::remove(companion, error);
        if (error) {
          spdlog::error("Saved progress: cannot move or remove {}: {}", companion.string(),
                        error.message());
        }
      }
    }
  }
  return aside;
}

void KeyValueStore::Impl::OpenInMemory() {
  Close();
  access = Access::MemoryOnly;
  if (auto error = TryOpen(":memory:", true)) {
    spdlog::error("Saved progress: even an in-memory store failed ({}); nothing is kept",
                  error->message);
    Close();
  }
}

void KeyValueStore::Impl::Open() {
  std::error_code folderError;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), folderError);
  }
  if (folderError) {
    spdlog::error(
        "Saved progress: cannot create the folder of {} ({}); progress of this run is "
        "kept in memory only",
        file.string(), DataDirectory::Unusable(file.parent_path()).value_or(folderError.message()));
    OpenInMemory();
    return;
  }

  auto error = TryOpen(file.string(), false);
  if (error && error->unreadableFile) {
    Close();
    recoveredCorruptFile = MoveAside();
    if (!recoveredCorruptFile) {
      OpenInMemory();
      access = Access::Unreadable;
      return;
    }
    spdlog::warn("Saved progress {} was unreadable ({}); moved it to {} and started afresh",
                 file.string(), error->message, recoveredCorruptFile->string());
    error = TryOpen(file.string(), false);
  }
  if (error) {
    OpenUnwritable(*error);
    return;
  }
  access = Access::ReadWrite;
}

// A fresh player over an existing save would look like lost progress: what can be read is
// played, and nothing is written back.
void KeyValueStore::Impl::OpenUnwritable(const OpenError& error) {
  OpenInMemory();
  // An empty file is what the failed attempt to create the database may leave.
  std::error_code noFile;
  if (std::filesystem::file_size(file, noFile) == 0 || noFile) {
    spdlog::error(
        "Saved progress {} cannot be created ({}); progress of this run is kept in memory only "
        "and will not be saved",
        file.string(), error.message);
    return;
  }
  if (const std::optional<std::string> failure = CopyIntoMemory()) {
    spdlog::error(
        "Saved progress {} can be neither written ({}) nor read ({}); it is left as it is",
        file.string(), error.message, *failure);
    OpenInMemory();
    access = Access::Unreadable;
    return;
  }
  spdlog::error(
      "Saved progress {} cannot be written ({}); it is played from a copy in memory, and "
      "progress of this run will not be saved",
      file.string(), error.message);
  access = Access::ReadOnly;
}

std::optional<std::string> KeyValueStore::Impl::CopyIntoMemory() {
  std::string failure;
  // A copy of the file with its log, opened with the log's index in memory, also reads what a
  // crash left in the log; it needs room in the temporary folder.
  if (const std::optional<std::filesystem::path> folder = CopyAside(file, failure)) {
    const bool copied = CopyFrom(FileUri(*folder / file.filename(), "?vfs=unix-excl"), failure);
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
    if (copied) {
      return std::nullopt;
    }
  }
  // The file alone needs no side files and no room at all, but lacks what its log holds.
  if (CopyFrom(FileUri(file, "?immutable=1"), failure)) {
    std::error_code ignored;
    if (std::filesystem::file_size(WithSuffix(file, "-wal"), ignored) > 0 && !ignored) {
      spdlog::warn(
          "Saved progress {}: the changes since its last checkpoint, in {}, cannot be read",
          file.string(), WithSuffix(file, "-wal").string());
    }
    return std::nullopt;
  }
  return failure;
}

bool KeyValueStore::Impl::CopyFrom(const std::string& uri, std::string& failure) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db.get(), "ATTACH ?1 AS saved", -1, &raw, nullptr);
  StatementPtr attach{raw};
  if (!attach) {
    failure = sqlite3_errmsg(db.get());
    return false;
  }
  StatementUse attachUse{attach.get()};
  attachUse.BindText(1, uri);
  if (attachUse.Step() != SQLITE_DONE) {
    failure = sqlite3_errmsg(db.get());
    return false;
  }
  // Reading the schema is the first read of the file; a database without our table is empty.
  raw = nullptr;
  sqlite3_prepare_v2(db.get(),
                     "SELECT 1 FROM saved.sqlite_master WHERE type = 'table' AND name = 'prefs'",
                     -1, &raw, nullptr);
  StatementPtr hasTable{raw};
  int rc = hasTable ? sqlite3_step(hasTable.get()) : SQLITE_ERROR;
  hasTable.reset();
  std::optional<OpenError> error;
  if (rc == SQLITE_ROW) {
    error = Execute("INSERT OR REPLACE INTO prefs(key, value) SELECT key, value FROM saved.prefs");
  } else if (rc != SQLITE_DONE) {
    error = Failure(rc, "reading the saved progress");
  }
  if (error) {
    failure = error->message;
    Execute("DELETE FROM prefs");
  }
  Execute("DETACH saved");
  return !error;
}

int KeyValueStore::Impl::Apply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::SetInt:
    case Change::Kind::SetString: {
      StatementUse use{setValue.get()};
      use.BindText(1, change.key);
      if (change.kind == Change::Kind::SetInt) {
        use.BindInt(2, change.intValue);
      } else {
        use.BindText(2, change.text);
      }
      return use.Step();
    }
    case Change::Kind::Delete: {
      StatementUse use{deleteKey.get()};
      use.BindText(1, change.key);
      return use.Step();
    }
    case Change::Kind::DeleteAll: {
      StatementUse use{deleteAll.get()};
      return use.Step();
    }
  }
  return SQLITE_MISUSE;
}

void KeyValueStore::Impl::Write(Change change) {
  if (!setValue || WritesSkipped()) {
    return;
  }
  if (transactionDepth > 0) {
    journal.push_back(change);  // a transaction held in memory is played again from it
  }
  if (Apply(change) == SQLITE_DONE) {
    return;
  }
  std::string failure = "could not " + change.Describe() + ": " + sqlite3_errmsg(db.get());
  if (access == Access::ReadWrite && HoldInMemory(failure)) {
    if (transactionDepth > 0 || Apply(change) == SQLITE_DONE) {
      return;
    }
    failure = "could not " + change.Describe() + " in memory: " + sqlite3_errmsg(db.get());
  }
  spdlog::error("Saved progress {}: {}", file.string(), failure);
  transactionFailed = transactionDepth > 0;
}

// The file keeps what it had before the refused change; the run goes on from a copy of it in
// memory, with the open transaction played again there.
bool KeyValueStore::Impl::HoldInMemory(std::string_view failure) {
  if (sqlite3_get_autocommit(db.get()) == 0) {
    Execute("ROLLBACK");
  }
  CloseStatements();
  heldFile = std::move(db);
  std::string copyFailure;
  if (auto error = TryOpen(":memory:", true)) {
    copyFailure = error->message;
  } else if (CopyRows(heldFile.get(), db.get(), copyFailure) &&
             ReplayOpenTransaction(copyFailure)) {
    access = Access::Held;
    spdlog::error(
        "Progress will not be saved: {} {}; the run goes on in memory, and its progress is written "
        "to the file once the file can take it",
        file.string(), failure);
    held.Invoke();
    return true;
  }
  // Without a whole copy in memory the run is better on the file, which lacks only this change.
  CloseStatements();
  db = std::move(heldFile);
  if (auto error = PrepareStatements()) {
    copyFailure += "; " + error->message;
  }
  spdlog::error("Saved progress {}: the progress could not be copied into memory either ({})",
                file.string(), copyFailure);
  return false;
}

bool KeyValueStore::Impl::ReplayOpenTransaction(std::string& failure) {
  if (transactionDepth == 0) {
    return true;
  }
  bool replayed = !Execute("BEGIN");
  std::size_t next = 0;
  const auto replayUpTo = [&](std::size_t end) {
    for (; replayed && next < end; ++next) {
      replayed = Apply(journal[next]) == SQLITE_DONE;
    }
  };
  for (const std::size_t savepoint : savepoints) {
    replayUpTo(savepoint);
    replayed = replayed && !Execute("SAVEPOINT nested");
  }
  replayUpTo(journal.size());
  if (!replayed) {
    failure = sqlite3_errmsg(db.get());
  }
  return replayed;
}

bool KeyValueStore::Impl::WriteBack() {
  if (access != Access::Held) {
    return access == Access::ReadWrite;
  }
  if (transactionDepth > 0) {
    return false;  // its end decides what there is to write
  }
  std::string failure;
  if (!ReplaceTable(heldFile.get(), db.get(), failure)) {
    spdlog::warn(
        "Saved progress {} still cannot be written ({}); the run's progress stays in memory",
        file.string(), failure);
    return false;
  }
  CloseStatements();
  db = std::move(heldFile);
  access = Access::ReadWrite;
  if (auto error = PrepareStatements()) {
    HoldInMemory(error->message);
    return false;
  }
  spdlog::info(
      "Saved progress {}: the progress held in memory is written, and changes are written "
      "through again",
      file.string());
  return true;
}

bool KeyValueStore::Impl::ExecuteLogged(const char* sql, std::string_view what) {
  if (auto error = Execute(sql)) {
    spdlog::error("Saved progress {}: could not {}: {}", file.string(), what, error->message);
    return false;
  }
  return true;
}

// The outermost transaction takes the write lock at once, so a read-then-write inside it cannot
// meet another writer half-way; inner ones are savepoints.
void KeyValueStore::Impl::BeginTransaction() {
  mutex.lock();
  ++transactionDepth;
  const bool outermost = transactionDepth == 1;
  if (!outermost) {
    savepoints.push_back(journal.size());
  }
  if (!db || WritesSkipped()) {
    return;
  }
  if (auto error = Execute(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested")) {
    const std::string failure = "could not begin a transaction: " + error->message;
    if (access == Access::ReadWrite && HoldInMemory(failure)) {
      return;
    }
    spdlog::error("Saved progress {}: {}", file.string(), failure);
    transactionFailed = true;
  }
}

bool KeyValueStore::Impl::Keep(bool outermost) {
  const char* sql = outermost ? "COMMIT" : "RELEASE nested";
  auto error = Execute(sql);
  if (error && access == Access::ReadWrite &&
      HoldInMemory("could not commit a transaction: " + error->message)) {
    error = Execute(sql);
  }
  if (error) {
    spdlog::error("Saved progress {}: could not commit a transaction: {}", file.string(),
                  error->message);
    transactionFailed = true;
  }
  return !error;
}

bool KeyValueStore::Impl::EndTransaction(bool keep) {
  const bool outermost = transactionDepth == 1;
  bool kept = false;
  if (db && !transactionFailed) {
    if (keep) {
      kept = Keep(outermost);
    } else if (!outermost) {
      ExecuteLogged("ROLLBACK TO nested; RELEASE nested", "roll back a transaction");
    }
  }
  if (outermost) {
    // After a failed commit the transaction may still be open; after some errors SQLite has
    // already rolled it back itself.
    if (db && sqlite3_get_autocommit(db.get()) == 0) {
      ExecuteLogged("ROLLBACK", "roll back a transaction");
    }
    transactionFailed = false;
    journal.clear();
  } else {
    if (!kept) {
      journal.resize(savepoints.back());
    }
    savepoints.pop_back();
  }
  --transactionDepth;
  mutex.unlock();
  return kept;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& target) : store(&target) {
  store->impl->BeginTransaction();
}

KeyValueStore::Transaction::~Transaction() {
  if (!ended) {
    store->impl->EndTransaction(false);
  }
}

bool KeyValueStore::Transaction::Commit() {
  if (ended) {
    return false;
  }
  ended = true;
  return store->impl->EndTransaction(true);
}

KeyValueStore::KeyValueStore(std::filesystem::path databaseFile) : impl(std::make_unique<Impl>()) {
  impl->file = std::move(databaseFile);
  impl->Open();
}

// Quitting is the last moment a run held in memory can reach the file.
KeyValueStore::~KeyValueStore() {
  WriteBack();
}

int KeyValueStore::GetInt(std::string_view key) const {
  std::lock_guard lock{impl->mutex};
  if (!impl->getValue) {
    return 0;
  }
  StatementUse use{impl->getValue.get()};
  use.BindText(1, key);
  if (use.Step() != SQLITE_ROW || sqlite3_column_type(impl->getValue.get(), 0) != SQLITE_INTEGER) {
    return 0;
  }
  const sqlite3_int64 value = sqlite3_column_int64(impl->getValue.get(), 0);
  return IsInt32(value) ? static_cast<int>(value) : 0;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock{impl->mutex};
  impl->Write({Change::Kind::SetInt, std::string{key}, value, {}});
}

std::string KeyValueStore::GetString(std::string_view key) const {
  std::lock_guard lock{impl->mutex};
  if (!impl->getValue) {
    return {};
  }
  StatementUse use{impl->getValue.get()};
  use.BindText(1, key);
  if (use.Step() != SQLITE_ROW || sqlite3_column_type(impl->getValue.get(), 0) != SQLITE_TEXT) {
    return {};
  }
  return ColumnText(impl->getValue.get(), 0);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock{impl->mutex};
  impl->Write({Change::Kind::SetString, std::string{key}, 0, std::string{value}});
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock{impl->mutex};
  if (!impl->hasKey) {
    return false;
  }
  StatementUse use{impl->hasKey.get()};
  use.BindText(1, key);
  return use.Step() == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock{impl->mutex};
  impl->Write({Change::Kind::Delete, std::string{key}, 0, {}});
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock{impl->mutex};
  impl->Write({Change::Kind::DeleteAll, {}, 0, {}});
}

KeyValueStore::Kind KeyValueStore::KindOf(std::string_view key) const {
  std::lock_guard lock{impl->mutex};
  if (!impl->getValue) {
    return Kind::Absent;
  }
  sqlite3_stmt* statement = impl->getValue.get();
  StatementUse use{statement};
  use.BindText(1, key);
  if (use.Step() != SQLITE_ROW) {
    return Kind::Absent;
  }
  switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
      return IsInt32(sqlite3_column_int64(statement, 0)) ? Kind::Int : Kind::Other;
    case SQLITE_TEXT:
      return Kind::String;
    default:
      return Kind::Other;
  }
}

bool KeyValueStore::WriteBack() {
  std::lock_guard lock{impl->mutex};
  return impl->WriteBack();
}

Event<>& KeyValueStore::heldInMemory() {
  return impl->held;
}

void KeyValueStore::Save() {
  std::lock_guard lock{impl->mutex};
  impl->WriteBack();
  if (impl->access != Access::ReadWrite) {
    return;
  }
  // TRUNCATE also empties the log, so it does not grow between sessions.
  const int rc = sqlite3_wal_checkpoint_v2(impl->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                           nullptr, nullptr);
  if (rc != SQLITE_OK) {
    spdlog::error("Saved progress {}: could not make the data durable: {}", impl->file.string(),
                  sqlite3_errmsg(impl->db.get()));
  }
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::lock_guard lock{impl->mutex};
  std::vector<Entry> result;
  if (!impl->entries) {
    return result;
  }
  sqlite3_stmt* statement = impl->entries.get();
  StatementUse use{statement};
  int rc = SQLITE_ROW;
  while ((rc = use.Step()) == SQLITE_ROW) {
    Entry entry;
    entry.key = ColumnText(statement, 0);
    // A value of another kind can only come from editing the file by hand: it is listed by its
    // text so it can be seen and deleted, but reads as neither an int nor a string.
    if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER &&
        IsInt32(sqlite3_column_int64(statement, 1))) {
      entry.isInt = true;
      entry.intValue = sqlite3_column_int(statement, 1);
    } else {
      entry.stringValue = ColumnText(statement, 1);
    }
    result.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) {
    spdlog::error("Saved progress {}: could not list the keys: {}", impl->file.string(),
                  sqlite3_errmsg(impl->db.get()));
  }
  return result;
}

bool KeyValueStore::CheckIntegrity() const {
  std::lock_guard lock{impl->mutex};
  if (!impl->db) {
    return false;
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(impl->db.get(), "PRAGMA integrity_check", -1, &raw, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(raw);
    return false;
  }
  StatementPtr check{raw};
  bool sound = true;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
      spdlog::warn("Saved progress {}: {}", impl->file.string(), verdict);
      sound = false;
    }
  }
  return sound && rc == SQLITE_DONE;
}

const std::filesystem::path& KeyValueStore::DatabaseFile() const {
  return impl->file;
}

std::optional<std::filesystem::path> KeyValueStore::RecoveredCorruptFile() const {
  return impl->recoveredCorruptFile;
}

KeyValueStore::Access KeyValueStore::GetAccess() const {
  return impl->access;
}

}  // namespace platform
