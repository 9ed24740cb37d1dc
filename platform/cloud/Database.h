#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/Task.h"

namespace http {
class HttpClient;
}

namespace cloud {

class AuthClient;
class CloudClient;

// The realtime database's own failure codes; no answer is
// ErrorCode::NetworkError, as for every cloud call.
namespace DatabaseErrorCode {
inline constexpr int InvalidPath = 400;
inline constexpr int Unauthenticated = 401;
inline constexpr int PermissionDenied = 403;
inline constexpr int MaxRetries = 412;  // the node kept changing under a transaction
}  // namespace DatabaseErrorCode

// A node as read: whether it exists, its value (null when absent) and its
// key; children come in the database's order (by key).
struct DataSnapshot {
  std::string key;
  bool exists = false;
  nlohmann::json value;

  std::vector<DataSnapshot> Children() const;
  DataSnapshot Child(const std::string& key) const;
  bool HasChildren() const { return value.is_object() && !value.empty(); }
};

// What a transaction's function sees and changes: the node's current value.
struct MutableData {
  nlohmann::json value;
};

enum class TransactionStep { Commit, Abort };
using TransactionFunction = std::function<TransactionStep(MutableData&)>;
// Succeeded with `committed` false when the function aborted.
using TransactionCompletion = std::function<void(const TaskResult&, bool committed, const DataSnapshot&)>;
using SnapshotCompletion = std::function<void(const TaskResult&, const DataSnapshot&)>;

class Database;

// A path in the database. Keys are letters, digits, "_" and "-"; a path with
// any other key fails every call with InvalidPath.
class DatabaseReference {
 public:
  DatabaseReference() = default;
  DatabaseReference Child(const std::string& path) const;
  const std::string& Path() const { return path_; }
  std::string Key() const;
  bool IsValid() const { return database_ != nullptr; }

  void GetValue(SnapshotCompletion done) const;
  void SetValue(const nlohmann::json& value, Completion done) const;
  void RemoveValue(Completion done) const;
  // Reads the node, runs the function on it and writes the result only if
  // the node did not change meanwhile; on a change it runs again, at most
  // 25 times in all, then fails with MaxRetries. The function runs on the
  // database's worker thread and only reads what it is given and captured.
  void RunTransaction(TransactionFunction function, TransactionCompletion done) const;

 private:
  friend class Database;
  DatabaseReference(Database* database, std::string path) : database_(database), path_(std::move(path)) {}
  Database* database_ = nullptr;
  std::string path_;
};

// One realtime database of the cloud, by its address, called as the signed-in
// account of `auth`. Calls run one after another on a worker thread of its own;
// completions go through the cloud client's poster.
class Database {
 public:
  static constexpr int kMaxTransactionAttempts = 25;

  Database(CloudClient* client, AuthClient* auth, std::string address);
  // Ends the worker; the calls still queued end without their completions.
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  DatabaseReference Root() { return {this, ""}; }
  DatabaseReference Child(const std::string& path) { return Root().Child(path); }
  const std::string& address() const { return address_; }
  // The conflicts transactions met and retried since the start.
  int RetriedConflicts() const { return retried_; }

 private:
  friend class DatabaseReference;
  struct Reply {
    TaskResult result;
    std::string version;
    DataSnapshot snapshot;
  };
  // Called on the worker.
  Reply Send(const std::string& method, const std::string& path, const std::string& session, const std::string& body,
             const std::string& ifMatch);
  void Enqueue(std::function<void(const std::string& session)> work);
  void Finish(std::function<void()> completion);
  void Run();

  CloudClient* client_;
  AuthClient* auth_;
  std::string address_;
  std::unique_ptr<http::HttpClient> http_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::atomic<int> retried_{0};
  std::shared_ptr<int> alive_;
  std::thread worker_;
};

}  // namespace cloud
