/*
 * Queues events as lines of JSON, keeps them in a file between runs and posts them in batches from
 * one worker thread. Load starts the worker, which merges the file into the queue and then loops,
 * writing the file when a change is due and sending once Start has allowed it. Callers change the
 * shared state under mutex_ and wake the worker through changed_; the worker releases the mutex
 * for file and network work. Methods ending in Locked expect the mutex to be held. Events leave
 * the queue when a reply accepts their whole batch, or oldest first when the queue outgrows its
 * limits.
 */
#include "platform/sdk_upload/Uploader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Transfer.h"

namespace sdk_upload {
namespace {

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// A reply takes the batch only when it says it took every event of it.
bool TookAll(const Exchange& reply, size_t count) {
  if (!reply.Answered() || reply.status < 200 || reply.status >= 300) return false;
  // With exceptions off, bad JSON gives a discarded value, which fails the object check below. A
  // batch of 3 answered with an `accepted` of 2 is refused too, and all 3 stay queued.
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (!body.is_object()) return false;
  const auto accepted = body.find("accepted");
  return accepted != body.end() && accepted->is_number_unsigned() && accepted->get<size_t>() == count;
}

std::string Reason(const Exchange& reply) {
  if (!reply.Answered()) return reply.error.empty() ? "no answer" : reply.error;
  if (reply.status < 200 || reply.status >= 300) return "status " + std::to_string(reply.status);
  // A 2xx reply with a missing or wrong `accepted` count ends up here as well.
  return "a malformed reply";
}

}  // namespace

// Members are initialised in the order of their declaration, so prepare_ must be declared before
// preparePending_, which reads it.
Uploader::Uploader(UploaderSettings settings, Prepare prepare, Decorate decorate)
    : settings_(std::move(settings)),
      prepare_(std::move(prepare)),
      decorate_(std::move(decorate)),
      preparePending_(static_cast<bool>(prepare_)) {
  http::HttpSettings httpSettings;
  httpSettings.connectTimeoutSeconds = 5;
  httpSettings.timeoutSeconds = 15;
  httpSettings.maxResponseBytes = size_t{1} << 20;
  client_ = std::make_unique<http::HttpClient>(httpSettings);
}

Uploader::~Uploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Cuts the request short, so the join below need not sit out its timeout.
    if (inFlight_) inFlight_->Abort();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::unique_lock lock(mutex_);
  // Never started: what an earlier run left is still only in the file.
  if (!loaded_ && dirty_) {
    size_t storedBytes = 0;
    // Must come before the write below, which replaces the whole file and would lose the stored
    // events.
    MergeStoredLocked(ReadStored(storedBytes), storedBytes);
  }
  if (dirty_) WriteQueueLocked(lock);
}

void Uploader::Load() {
  std::lock_guard lock(mutex_);
  // A second call must stop here: assigning to a std::thread that is still joinable terminates the
  // program.
  if (loadRequested_) return;
  loadRequested_ = true;
  // The worker reads the file first: a full queue takes a while to parse.
  worker_ = std::thread([this] { Run(); });
}

std::deque<Uploader::Entry> Uploader::ReadStored(size_t& bytes) const {
  std::deque<Entry> stored;
  size_t unreadable = 0;
  if (!settings_.queueFile.empty()) {
    std::ifstream in(settings_.queueFile, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
      if (line.empty()) continue;
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_object() || !event.contains("name")) {
        ++unreadable;
        continue;
      }
      // The extra byte is the newline; Add and TrimLocked count the same way, so bytes_ matches
      // the size of the written file.
      bytes += line.size() + 1;
      stored.push_back({0, std::make_shared<const std::string>(std::move(line))});
    }
  }
  if (unreadable > 0)
    engine::Log::Warning(settings_.label + ": skipped " + std::to_string(unreadable) +
                         " unreadable lines of its queue file");
  return stored;
}

void Uploader::MergeStoredLocked(std::deque<Entry> stored, size_t storedBytes) {
  loaded_ = true;
  // What an earlier run left goes first, in its order.
  for (Entry& entry : queue_) stored.push_back(std::move(entry));
  queue_ = std::move(stored);
  bytes_ += storedBytes;
  // Numbers must rise from front to back, as SendLocked removes by number. If two events were
  // stored and two added since as 7 and 8, the four become 9 to 12. No batch is in flight yet, so
  // no number in use changes.
  for (Entry& entry : queue_) entry.seq = nextSeq_++;
  TrimLocked();
}

void Uploader::Start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
    nextAttempt_ = Clock::now();
  }
  changed_.notify_all();
}

void Uploader::Add(const std::string& kind, const std::string& name, const Fields& fields) {
  nlohmann::json event = {{"kind", kind}, {"name", name}, {"fields", fields}};
  // Built before the lock is taken, to hold it briefly. Invalid UTF-8 is replaced, where the
  // default handler would throw.
  auto line = std::make_shared<const std::string>(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  {
    std::lock_guard lock(mutex_);
    bytes_ += line->size() + 1;
    queue_.push_back({nextSeq_++, std::move(line)});
    TrimLocked();
    // The delay runs from the first unsaved change and later ones do not extend it, so a steady
    // stream still gets written. With a delay of 2 seconds, events at 0, 1 and 1.5 share one write
    // at 2.
    if (!dirty_) writeAt_ = Clock::now() + Seconds(settings_.writeDelaySeconds);
    dirty_ = true;
  }
  changed_.notify_all();
}

// Drops from the front until both limits hold; a single event larger than maxBytes is dropped as
// well, which leaves the queue empty.
void Uploader::TrimLocked() {
  while (!queue_.empty() && (queue_.size() > settings_.maxEvents || bytes_ > settings_.maxBytes)) {
    bytes_ -= queue_.front().line->size() + 1;
    queue_.pop_front();
    ++dropped_;
    ++droppedUnreported_;
    if (!dirty_) writeAt_ = Clock::now() + Seconds(settings_.writeDelaySeconds);
    dirty_ = true;
  }
}

// Only brings the deadlines forward and returns without waiting. This also ends a retry delay, but
// nothing is sent before Start.
void Uploader::Flush() {
  {
    std::lock_guard lock(mutex_);
    nextAttempt_ = Clock::now();
    if (dirty_) writeAt_ = Clock::now();
  }
  changed_.notify_all();
}

size_t Uploader::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

size_t Uploader::DroppedCount() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

bool Uploader::WaitUntilSent(double seconds) {
  std::unique_lock lock(mutex_);
  // Once started, the queue file's events count as pending until they are read.
  return changed_.wait_for(lock, Seconds(seconds),
                           [this] { return queue_.empty() && !dirty_ && (loaded_ || !loadRequested_); });
}

// Blocks the worker until the transfer ends. The callback refers to this function's locals, so it
// must not return earlier.
Exchange Uploader::Post(const std::string& url, const std::vector<http::Header>& headers, std::string body) {
  http::Request request;
  request.method = http::Method::Post;
  request.url = url;
  request.headers = headers;
  request.headers.push_back({"Content-Type", "application/json"});
  request.body = std::move(body);
  std::mutex doneMutex;
  std::condition_variable done;
  bool finished = false;
  std::shared_ptr<http::Transfer> transfer = client_->Send(std::move(request), [&](const http::Transfer&) {
    std::lock_guard lock(doneMutex);
    finished = true;
    // Notified under the lock, so the waiting side cannot return and destroy `done` during the
    // call.
    done.notify_all();
  });
  {
    std::lock_guard lock(mutex_);
    inFlight_ = transfer;
    // A stop that came before inFlight_ was set had nothing to abort, so it is caught here.
    if (stopping_) transfer->Abort();
  }
  {
    std::unique_lock lock(doneMutex);
    done.wait(lock, [&] { return finished; });
  }
  {
    std::lock_guard lock(mutex_);
    inFlight_.reset();
  }
  Exchange reply;
  reply.status = transfer->statusCode();
  reply.body = transfer->body();
  reply.error = transfer->error();
  return reply;
}

void Uploader::Run() {
  size_t storedBytes = 0;
  std::deque<Entry> stored = ReadStored(storedBytes);
  std::unique_lock lock(mutex_);
  MergeStoredLocked(std::move(stored), storedBytes);
  changed_.notify_all();
  while (!stopping_) {
    const Clock::time_point now = Clock::now();
    if (dirty_ && now >= writeAt_) {
      WriteQueueLocked(lock);
      // The lock was released during the write, so every condition is checked afresh.
      continue;
    }
    if (started_ && (preparePending_ || !queue_.empty()) && now >= nextAttempt_) {
      SendLocked(lock);
      continue;
    }
    Clock::time_point wake = Clock::time_point::max();
    if (dirty_) wake = std::min(wake, writeAt_);
    if (started_ && (preparePending_ || !queue_.empty())) wake = std::min(wake, nextAttempt_);
    // The maximum stands for no deadline at all: only a notification can bring new work.
    if (wake == Clock::time_point::max())
      changed_.wait(lock);
    else
      changed_.wait_until(lock, wake);
  }
}

void Uploader::WriteQueueLocked(std::unique_lock<std::mutex>& lock) {
  // Cleared before the unlock, so an event added during the write marks the queue dirty again and
  // gets a write of its own.
  dirty_ = false;
  const size_t dropped = std::exchange(droppedUnreported_, 0);
  // The lines are shared, so the caller's thread waits for pointers only.
  std::vector<std::shared_ptr<const std::string>> lines;
  lines.reserve(queue_.size());
  for (const Entry& entry : queue_) lines.push_back(entry.line);
  const size_t size = bytes_;
  lock.unlock();
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += *line;
    text += '\n';
  }
  if (dropped > 0)
    engine::Log::Warning(settings_.label + ": its queue is full; dropped the " + std::to_string(dropped) +
                         " oldest events");
  if (!settings_.queueFile.empty()) {
    // Through a temporary file, so a stop mid-write keeps the last whole queue.
    std::filesystem::path temporary = settings_.queueFile;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    std::error_code ec;
    // Tested after the close, which flushes the last data, so a failed write never replaces the
    // previous file.
    if (out)
      std::filesystem::rename(temporary, settings_.queueFile, ec);
    else
      ec = std::make_error_code(std::errc::io_error);
    if (ec) engine::Log::Warning(settings_.label + ": cannot write its queue file: " + ec.message());
  }
  lock.lock();
  changed_.notify_all();
}

void Uploader::SendLocked(std::unique_lock<std::mutex>& lock) {
  if (preparePending_) {
    lock.unlock();
    // Called without the lock, because it receives this uploader and the public methods take the
    // mutex.
    const bool ready = prepare_(*this);
    lock.lock();
    if (stopping_) return;
    if (!ready) {
      // An empty reason delays the next attempt without logging a warning.
      FailLocked("");
      return;
    }
    preparePending_ = false;
    backoff_ = 0;
    if (queue_.empty()) return;
  }
  const size_t count = std::min(queue_.size(), settings_.batchSize);
  // Marks the end of the batch by number, since positions may shift during the post. If 10 to 12
  // are sent and trimming drops 10 and 11 meanwhile, only 12 is removed afterwards and 13 stays.
  // batchSize must be at least 1 for this index.
  const uint64_t lastSeq = queue_[count - 1].seq;
  std::string body = "{\"events\":[";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += *queue_[i].line;
  }
  body += "]}";
  lock.unlock();
  std::vector<http::Header> headers = settings_.headers;
  if (decorate_) decorate_(headers);
  const Exchange reply = Post(settings_.url, headers, std::move(body));
  lock.lock();
  if (stopping_) return;
  if (!TookAll(reply, count)) {
    FailLocked(Reason(reply));
    return;
  }
  // Events dropped meanwhile may have gone from the front already.
  while (!queue_.empty() && queue_.front().seq <= lastSeq) {
    bytes_ -= queue_.front().line->size() + 1;
    queue_.pop_front();
  }
  if (warnedFailure_) engine::Log::Info(settings_.label + ": sending again");
  warnedFailure_ = false;
  backoff_ = 0;
  nextAttempt_ = Clock::now();
  if (!dirty_) writeAt_ = Clock::now() + Seconds(settings_.writeDelaySeconds);
  // The file still lists the events just sent, so it has to be rewritten or the next run would
  // send them again.
  dirty_ = true;
}

void Uploader::FailLocked(const std::string& why) {
  // Doubles up to the limit: a first delay of 2 and a maximum of 30 give 2, 4, 8, 16, 30, 30. Zero
  // means no failure since the last success.
  backoff_ = backoff_ == 0 ? settings_.firstRetrySeconds : std::min(backoff_ * 2, settings_.maxRetrySeconds);
  nextAttempt_ = Clock::now() + Seconds(backoff_);
  // Warns once per run of failures; SendLocked resets the flag when a batch is taken.
  if (!why.empty() && !warnedFailure_) {
    warnedFailure_ = true;
    engine::Log::Warning(settings_.label + ": " + http::UrlForLog(settings_.url) + " did not take a batch (" + why +
                         "); its events wait in the queue");
  }
}

}  // namespace sdk_upload
