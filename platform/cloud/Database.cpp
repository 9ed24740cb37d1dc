/*
 * Runs reads, writes and transactions on a tree of JSON nodes one by one on a worker thread, as
 * blocking HTTP requests. A reference is just a database pointer and a path; its calls put copies
 * of both into a closure for Enqueue, which adds the caller's session token. Run takes the
 * closures in order, Send makes one request and turns the answer into a Reply, and Finish posts
 * the completion through the cloud client. One mutex guards the queue and the stop flag. The
 * Database must outlive the references that are still used.
 */
#include "platform/cloud/Database.h"

#include <cctype>
#include <chrono>

#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/http/HttpClient.h"

namespace cloud {

namespace {

// An empty path passes, since it names the root. The cast matters: isalnum is undefined for a
// negative char.
bool IsValidPath(const std::string& path) {
  for (char c : path)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '/') return false;
  return true;
}

// Empty parts are skipped, so stray slashes do no harm: "a" joined with "/b//c/" gives "a/b/c".
// The last part has no slash after it, so its end is set to the size and the next start lies past
// it, which ends the loop.
std::string Joined(const std::string& base, const std::string& path) {
  std::string out = base;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '/';
      out.append(path, start, end - start);
    }
    start = end + 1;
  }
  return out;
}

// Header names compare without regard to case, so "etag" is found for "ETag"; the first match
// wins, and no match gives an empty text.
std::string HeaderOf(const http::Transfer& transfer, const std::string& name) {
  for (const http::Header& header : transfer.responseHeaders()) {
    if (header.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same =
          std::tolower(static_cast<unsigned char>(header.name[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return header.value;
  }
  return {};
}

}  // namespace

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> children;
  // Only objects have children here; an array or a plain value gives an empty list.
  if (!value.is_object()) return children;
  for (const auto& item : value.items()) children.push_back({item.key(), true, item.value()});
  return children;
}

DataSnapshot DataSnapshot::Child(const std::string& key) const {
  if (value.is_object())
    if (const auto found = value.find(key); found != value.end()) return {key, true, *found};
  // A missing child still carries its key, with a null value, so lookups can be chained without a
  // check at each step.
  return {key, false, nullptr};
}

DatabaseReference DatabaseReference::Child(const std::string& path) const { return {database_, Joined(path_, path)}; }

// The last part of the path: "a/b" gives "b", and the root gives an empty key.
std::string DatabaseReference::Key() const {
  const size_t slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void DatabaseReference::GetValue(SnapshotCompletion done) const {
  // The pointer and path are copied because this reference may be gone by the time the worker runs
  // the closure.
  Database* database = database_;
  const std::string path = path_;
  database->Enqueue([database, path, done = std::move(done)](const std::string& session) {
    Database::Reply reply = database->Send("GET", path, session, "", "");
    // Send leaves the key empty, so it is filled in from the path, on failure too.
    reply.snapshot.key = DatabaseReference(database, path).Key();
    database->Finish([done, reply] {
      if (done) done(reply.result, reply.snapshot);
    });
  });
}

void DatabaseReference::SetValue(const nlohmann::json& value, Completion done) const {
  Database* database = database_;
  const std::string path = path_;
  // The value becomes text on the caller's thread, so later changes to it do not reach the queued
  // write.
  database->Enqueue([database, path, body = value.dump(), done = std::move(done)](const std::string& session) {
    const Database::Reply reply = database->Send("PUT", path, session, body, "");
    database->Finish([done, result = reply.result] {
      if (done) done(result);
    });
  });
}

void DatabaseReference::RemoveValue(Completion done) const {
  Database* database = database_;
  const std::string path = path_;
  database->Enqueue([database, path, done = std::move(done)](const std::string& session) {
    const Database::Reply reply = database->Send("DELETE", path, session, "", "");
    database->Finish([done, result = reply.result] {
      if (done) done(result);
    });
  });
}

void DatabaseReference::RunTransaction(TransactionFunction function, TransactionCompletion done) const {
  Database* database = database_;
  const std::string path = path_;
  const std::string key = Key();
  database->Enqueue(
      [database, path, key, function = std::move(function), done = std::move(done)](const std::string& session) {
        // Every way out goes through here, which sets the key. The outer lambda can capture by
        // reference as it runs inside the work; the posted one runs later and needs its own
        // copies.
        const auto finish = [&](TaskResult result, bool committed, DataSnapshot snapshot) {
          snapshot.key = key;
          database->Finish([done, result = std::move(result), committed, snapshot = std::move(snapshot)] {
            if (done) done(result, committed, snapshot);
          });
        };
        for (int attempt = 0; attempt < Database::kMaxTransactionAttempts; ++attempt) {
          const Database::Reply read = database->Send("GET", path, session, "", "");
          if (!read.result.IsCompleted()) return finish(read.result, false, {});
          // A fresh copy on each attempt: the function sees the newest value, and the snapshot
          // stays as read for the abort and error cases. An absent node arrives as null.
          MutableData data{read.snapshot.value};
          TransactionStep step = TransactionStep::Abort;
          try {
            step = function(data);
          } catch (const std::exception& error) {
            // An exception that left the worker thread would end the program. JSON type errors
            // derive from std::exception, so they become a fault here.
            return finish(TaskResult::Fault(ErrorCode::MalformedReply, error.what()), false, read.snapshot);
          }
          if (step == TransactionStep::Abort) return finish(TaskResult::Success(nullptr), false, read.snapshot);
          // The write carries the version just read, so the server can refuse it if the node has
          // changed since.
          const Database::Reply write = database->Send("PUT", path, session, data.value.dump(), read.version);
          if (write.result.IsCompleted()) return finish(write.result, true, write.snapshot);
          const CloudError* error = write.result.Error();
          // Only the conflict code leads to another round; other failures, such as a lost
          // connection, end the transaction at once.
          if (error == nullptr || error->code != DatabaseErrorCode::MaxRetries) return finish(write.result, false, {});
          // Counts only conflicts followed by another attempt: 25 conflicts in a row add 24, and
          // the last one falls through to the fault below.
          if (attempt + 1 < Database::kMaxTransactionAttempts) ++database->retried_;
        }
        finish(TaskResult::Fault(DatabaseErrorCode::MaxRetries, "the node kept changing"), false, {});
      });
}

Database::Database(CloudClient* client, AuthClient* auth, std::string address)
    : client_(client), auth_(auth), address_(std::move(address)), alive_(std::make_shared<int>(0)) {
  http::HttpSettings settings;
  settings.connectTimeoutSeconds = 15;
  settings.timeoutSeconds = 15;
  http_ = std::make_unique<http::HttpClient>(settings);
  // Started last, since Run uses the other members at once.
  worker_ = std::thread([this] { Run(); });
}

Database::~Database() {
  // Completions already posted but not yet run find this pointer gone and are dropped.
  alive_.reset();
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Waits for the work in progress, which for a transaction can be several requests. The HTTP
  // client goes only afterwards, because that work still uses it.
  worker_.join();
  http_.reset();
}

// The token is fixed when the call is made, so a change of account does not affect calls already
// queued. Without an auth client it is empty, and Send refuses the call.
void Database::Enqueue(std::function<void(const std::string& session)> work) {
  // The session is read here, on the caller's thread, where the account lives.
  std::string session = auth_ != nullptr ? auth_->SessionToken() : std::string();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back([work = std::move(work), session = std::move(session)] { work(session); });
  }
  wake_.notify_one();
}

void Database::Finish(std::function<void()> completion) {
  std::weak_ptr<int> alive = alive_;
  client_->Post([alive, completion = std::move(completion)] {
    if (alive.lock()) completion();
  });
}

void Database::Run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      // The work is moved out under the lock but run after it is released, so Enqueue never waits
      // for a request.
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    work();
  }
}

Database::Reply Database::Send(const std::string& method, const std::string& path, const std::string& session,
                               const std::string& body, const std::string& ifMatch) {
  Reply reply;
  // The checks run before any network use, and their order decides the fault: a bad path is
  // reported even when there is no address or session.
  if (!IsValidPath(path)) {
    reply.result = TaskResult::Fault(DatabaseErrorCode::InvalidPath, "keys are letters, digits, \"_\" and \"-\"");
    return reply;
  }
  if (client_->url().empty()) {
    reply.result = TaskResult::Fault(ErrorCode::NoCloudAddress, "no cloud address");
    return reply;
  }
  if (session.empty()) {
    reply.result = TaskResult::Fault(DatabaseErrorCode::Unauthenticated, "no signed-in account");
    return reply;
  }
  http::Request request;
  request.method = method == "GET" ? http::Method::Get : method == "PUT" ? http::Method::Put : http::Method::Delete;
  request.url = client_->url() + "/db/" + address_ + (path.empty() ? "" : "/" + path);
  request.headers = {
      {"Content-Type", "application/json"}, {"X-Api-Key", client_->key()}, {"Authorization", "Bearer " + session}};
  // The version is kept without quotes and gets them back here. Plain reads, writes and removals
  // pass none, so they are unconditional.
  if (!ifMatch.empty()) request.headers.push_back({"If-Match", "\"" + ifMatch + "\""});
  request.body = body;
  // The worker polls until the transfer is done, which is what keeps requests strictly one after
  // another.
  auto transfer = http_->Send(std::move(request));
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  if (!transfer->error().empty() || transfer->statusCode() == 0) {
    reply.result =
        TaskResult::Fault(ErrorCode::NetworkError, transfer->error().empty() ? "no answer" : transfer->error());
    return reply;
  }
  // With exceptions off, a text that does not parse gives a discarded value, which is not an
  // object and fails the next test.
  const nlohmann::json answer = nlohmann::json::parse(transfer->body(), nullptr, false);
  if (!answer.is_object()) {
    reply.result = TaskResult::Fault(ErrorCode::MalformedReply, "the reply is not JSON");
    return reply;
  }
  // An "error" member counts as a failure whatever the status. Without an error object the code is
  // ServerError and the message names the status, such as "status 503".
  if (const auto fault = answer.find("error"); fault != answer.end() || transfer->statusCode() >= 300) {
    const int code = fault != answer.end() && fault->is_object() ? fault->value("code", ErrorCode::ServerError)
                                                                 : ErrorCode::ServerError;
    const std::string message = fault != answer.end() && fault->is_object()
                                    ? fault->value("message", std::string())
                                    : "status " + std::to_string(transfer->statusCode());
    reply.result = TaskResult::Fault(code, message);
    return reply;
  }
  std::string version = HeaderOf(*transfer, "ETag");
  // The surrounding quotes are cut: "7" in quotes becomes a bare 7. The size test keeps a lone
  // quote from counting as a pair.
  if (version.size() >= 2 && version.front() == '"' && version.back() == '"')
    version = version.substr(1, version.size() - 2);
  reply.version = version;
  reply.snapshot.exists = answer.value("exists", false);
  reply.snapshot.value = answer.contains("value") ? answer["value"] : nlohmann::json(nullptr);
  reply.result = TaskResult::Success(reply.snapshot.value);
  return reply;
}

}  // namespace cloud
