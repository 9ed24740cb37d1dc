/*
 * Runs HTTP transfers on one worker thread over a single curl multi handle. Send queues a request
 * under the mutex and wakes the worker, which prepares a curl handle for it, drives it with the
 * others and collects the answer through the two callbacks. Finish sorts out the outcome, and
 * Complete writes it to the Transfer, marks it done and calls the completion. The queue and the
 * stop flag are shared under the mutex, while running jobs belong to the worker alone. Abort only
 * sets a flag that the worker acts on, and destroying the client ends what is left with an error.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/async/IoThread.h"
#include "platform/engine/Log.h"

namespace http {
namespace {

void GlobalInit() {
  // curl's global set-up is not thread-safe: once, before any worker starts.
  static std::once_flag once;
  // When the set-up throws, the flag stays unset and the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("http: curl_global_init failed");
  });
}

// A header must stay one line: a CR, LF or NUL would smuggle in another.
bool IsSafeHeader(const Header& h) {
  // The length is given because the literal holds a NUL: built from the pointer alone, the view
  // would end there and lose the NUL, space and tab. A colon is barred from names only, as it ends
  // the name.
  static constexpr std::string_view kBadInName(":\r\n\0 \t", 6);
  static constexpr std::string_view kBadInValue("\r\n\0", 3);
  return !h.name.empty() && h.name.find_first_of(kBadInName) == std::string::npos &&
         h.value.find_first_of(kBadInValue) == std::string::npos;
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Rounds to the nearest millisecond: 1.5 gives 1500 and 0.0006 gives 1. Zero and negative times
// give 0, which curl takes as no limit for the whole transfer.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0; }

}  // namespace

struct ClientCore {
  struct Queued {
    std::shared_ptr<Transfer> transfer;
    HttpClient::Completion onComplete;
  };

  // One transfer on the worker: the curl handle and what has arrived so far.
  struct Job {
    Queued queued;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::vector<Header> responseHeaders;
    size_t limit = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Job() {
      // The handle goes first, as it still points to the header list.
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headers);
    }
  };

  explicit ClientCore(HttpSettings s) : settings(std::move(s)) {
    GlobalInit();
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("http: curl_multi_init failed");
  }
  ~ClientCore() { curl_multi_cleanup(multi); }

  // The worker sleeps either on the condition variable, when it has no transfers, or in
  // curl_multi_poll. The caller cannot know which, so both are woken. A wakeup that comes just
  // before the poll is not lost: the next poll returns at once.
  void Wake() {
    { std::lock_guard lock(mutex); }
    wake.notify_one();
    curl_multi_wakeup(multi);
  }

  void Run();
  // Empty when the job's handle is ready; otherwise why it cannot be sent.
  std::string Prepare(Job& job);
  void Finish(Job& job, CURLcode result);
  static void Complete(Queued& queued, long status, std::string body, std::vector<Header> headers, std::string error,
                       TransferResult result = TransferResult::ConnectionError);

  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);

  const HttpSettings settings;
  // The worker's alone, except for curl_multi_wakeup, which curl allows from any thread.
  CURLM* multi = nullptr;
  // Guards pending, stopping and started.
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<Queued> pending;
  bool stopping = false;
  bool started = false;
  std::thread worker;
};

size_t ClientCore::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& job = *static_cast<Job*>(user);
  size_t n = size * count;
  // A body of exactly the limit still passes. Checked before appending, so the buffer never holds
  // more than the limit.
  if (job.body.size() + n > job.limit) {
    job.tooLarge = true;
    return 0;  // anything short of n stops the transfer
  }
  job.body.append(data, n);
  return n;
}

size_t ClientCore::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& job = *static_cast<Job*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim answer (100 Continue) came before.
    job.responseHeaders.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    job.responseHeaders.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
  }
  return n;
}

// A job that fails here has not been added to the multi handle. Run completes it with the returned
// text, and its destructor frees whatever was already made.
std::string ClientCore::Prepare(Job& job) {
  const Request& r = job.queued.transfer->request();
  job.limit = settings.maxResponseBytes;
  job.easy = curl_easy_init();
  if (!job.easy) return "could not create a transfer";
  for (const Header& h : r.headers) {
    if (!IsSafeHeader(h)) return "invalid header name or value: \"" + h.name + "\"";
    std::string line = h.name + ": " + h.value;
    curl_slist* next = curl_slist_append(job.headers, line.c_str());
    // On failure curl returns null and leaves the old list as it was, so job.headers is replaced
    // only after this check and the list is still freed.
    if (!next) return "out of memory";
    job.headers = next;
  }
  // No 100-continue round trip before large bodies.
  if (curl_slist* next = curl_slist_append(job.headers, "Expect:")) job.headers = next;

  CURL* e = job.easy;
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  // Keeps curl from using signals for time-outs, which is unsafe in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  if (curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) != CURLE_OK) return "invalid address";
  // Only web addresses: never file:, ftp: or anything else a URL can name.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 302 therefore ends as Success, with its Location header there for the caller to read.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                   Milliseconds(r.timeoutSeconds > 0 ? r.timeoutSeconds : settings.timeoutSeconds));
  curl_easy_setopt(e, CURLOPT_USERAGENT, settings.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &ClientCore::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ClientCore::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
  if (r.method == Method::Get) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (r.method == Method::Delete && r.body.empty()) {
    // No body: no form content type either.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
  } else {
    // The size must be set before the body is copied: without it curl would measure the body as a
    // C string and cut it at the first NUL.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    // POSTFIELDS makes the request a POST, so Put, Patch and a Delete with a body only replace the
    // verb. curl copies the string, so the temporary may go.
    if (r.method != Method::Post) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, std::string(ToString(r.method)).c_str());
  }
  return {};
}

void ClientCore::Finish(Job& job, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  std::string error;
  // Holds when curl reports no error: a 404 becomes ProtocolError and keeps its body, with an
  // empty error text.
  TransferResult kind = status >= 400 ? TransferResult::ProtocolError : TransferResult::Success;
  // Comes before the curl result, because the callback's refusal also shows up there as a plain
  // write error that would hide the real reason.
  if (job.tooLarge) {
    error = "response larger than " + std::to_string(job.limit) + " bytes";
    kind = TransferResult::DataProcessingError;
  } else if (result != CURLE_OK) {
    error = job.errorBuffer[0] ? std::string(job.errorBuffer) : std::string(curl_easy_strerror(result));
    kind = TransferResult::ConnectionError;
  }
  // A cut-off body is never handed on as if it were the answer.
  if (!error.empty()) job.body.clear();
  job.queued.transfer->timedOut_ = result == CURLE_OPERATION_TIMEDOUT;
  Complete(job.queued, status, std::move(job.body), std::move(job.responseHeaders), std::move(error), kind);
}

void ClientCore::Complete(Queued& queued, long status, std::string body, std::vector<Header> headers, std::string error,
                          TransferResult result) {
  Transfer& t = *queued.transfer;
  t.result_ = result;
  t.statusCode_ = status;
  t.body_ = std::move(body);
  t.responseHeaders_ = std::move(headers);
  t.error_ = std::move(error);
  // Must follow every write above. The release pairs with the acquire in isDone(), so a thread
  // that sees done also sees the whole answer.
  t.done_.store(true, std::memory_order_release);
  if (!queued.onComplete) return;
  // An exception that left the completion would end the worker thread and with it the program.
  try {
    queued.onComplete(t);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("http: completion of ") + std::string(ToString(t.request_.method)) + " " +
                       UrlForLog(t.request_.url) + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("http: completion of ") + std::string(ToString(t.request_.method)) + " " +
                       UrlForLog(t.request_.url) + " failed");
  }
}

void ClientCore::Run() {
  // Completions run here: a blocking wait on this thread would never end.
  async::MarkIoThread();
  std::unordered_map<CURL*, std::unique_ptr<Job>> active;
  std::vector<Queued> taken;
  for (;;) {
    {
      std::unique_lock lock(mutex);
      // Waits here only when nothing is running; otherwise the poll at the end of the loop does
      // the sleeping.
      if (active.empty()) wake.wait(lock, [&] { return stopping || !pending.empty(); });
      if (stopping) break;
      // Taken out under the lock and handled outside it, so a completion can call Send, which
      // locks the same mutex.
      taken.swap(pending);
    }
    for (Queued& q : taken) {
      // Aborted while still queued: it is completed without ever getting a curl handle.
      if (q.transfer->abortRequested_.load()) {
        Complete(q, 0, {}, {}, "aborted");
        continue;
      }
      auto job = std::make_unique<Job>();
      job->queued = std::move(q);
      std::string problem = Prepare(*job);
      if (problem.empty() && curl_multi_add_handle(multi, job->easy) != CURLM_OK)
        problem = "could not start the transfer";
      if (!problem.empty()) {
        Complete(job->queued, 0, {}, {}, std::move(problem));
        continue;
      }
      // Read before the job is moved into the map.
      CURL* easy = job->easy;
      active.emplace(easy, std::move(job));
    }
    taken.clear();

    for (auto it = active.begin(); it != active.end();) {
      if (it->second->queued.transfer->abortRequested_.load()) {
        // Off the multi handle first, since erasing the job cleans up its curl handle.
        curl_multi_remove_handle(multi, it->first);
        Complete(it->second->queued, 0, {}, {}, "aborted");
        it = active.erase(it);
      } else {
        ++it;
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Copied out now, because removing the handle makes msg invalid.
      CURLcode result = msg->data.result;
      auto it = active.find(easy);
      curl_multi_remove_handle(multi, easy);
      if (it == active.end()) continue;
      Finish(*it->second, result);
      active.erase(it);
    }
    // Sleeps until there is network activity, a wakeup or a curl time-out is due, and for one
    // second at most.
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  for (auto& [easy, job] : active) {
    curl_multi_remove_handle(multi, easy);
    Complete(job->queued, 0, {}, {}, "client shut down");
  }
  // Requests the worker never picked up. They are completed too, so nobody polls isDone() forever.
  std::vector<Queued> rest;
  {
    std::lock_guard lock(mutex);
    rest.swap(pending);
  }
  for (Queued& q : rest) Complete(q, 0, {}, {}, "client shut down");
}

HttpClient::HttpClient(HttpSettings settings) : core_(std::make_shared<ClientCore>(std::move(settings))) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(core_->mutex);
    // Set under the lock so that the worker cannot check the flag, miss the notify and then sleep
    // on.
    core_->stopping = true;
  }
  core_->wake.notify_one();
  curl_multi_wakeup(core_->multi);
  // Waits for the remaining completions to run. The client must therefore not be destroyed from
  // one of them, as the worker would join itself.
  if (core_->worker.joinable()) core_->worker.join();
}

// Returns without waiting. Even an invalid address or header is reported through the transfer and
// not from here.
std::shared_ptr<Transfer> HttpClient::Send(Request request, Completion onComplete) {
  auto transfer = std::make_shared<Transfer>(std::move(request));
  transfer->core_ = core_;
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->started) {
      // A plain pointer is enough, since the destructor joins the worker before it lets go of the
      // core. The new thread waits for the mutex held here, so it finds the request already
      // queued.
      core_->worker = std::thread([core = core_.get()] { core->Run(); });
      core_->started = true;
    }
    core_->pending.push_back({transfer, std::move(onComplete)});
  }
  core_->wake.notify_one();
  curl_multi_wakeup(core_->multi);
  return transfer;
}

const HttpSettings& HttpClient::settings() const { return core_->settings; }

// Gives the getters something that outlives the call to refer to while the transfer is not done.
const std::string& Transfer::Empty() {
  static const std::string empty;
  return empty;
}

std::string Transfer::resultText() const {
  switch (result()) {
    case TransferResult::InProgress: return "in progress";
    case TransferResult::Success: return {};
    case TransferResult::ProtocolError: return "HTTP " + std::to_string(statusCode_);
    case TransferResult::ConnectionError:
      // Callers tell a time-out by this exact text.
      if (timedOut_) return "Request timeout";
      break;
    case TransferResult::DataProcessingError: break;
  }
  return error_;
}

const std::vector<Header>& Transfer::responseHeaders() const {
  static const std::vector<Header> none;
  return isDone() ? responseHeaders_ : none;
}

void Transfer::Abort() {
  if (isDone()) return;
  // The flag is set before the wake, so the woken worker finds it. A transfer that finishes first
  // keeps its real outcome. Once the client is gone the lock yields null and there is nobody to
  // wake.
  abortRequested_.store(true);
  if (auto core = core_.lock()) core->Wake();
}

}  // namespace http
