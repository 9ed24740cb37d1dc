/*
 * Carries each panel request from its start to exactly one outcome without blocking the main
 * thread. Send wraps the request in a Job and steps it at once; jobs still unfinished go to jobs_,
 * and Poll steps them each frame until the list is empty. Step moves a job through waiting for its
 * signature headers, transfer, and an optional read on a worker. Exceptions derived from
 * std::exception that are thrown on the way end the job through its failure callback.
 */
#include "services/engagement/panel/HttpClient.h"

#include <chrono>
#include <future>
#include <thread>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/http/HttpClient.h"
#include "platform/http/Transfer.h"
#include "services/engagement/panel/Defaults.h"

namespace backend_http {

using backend_base::BackendException;

namespace {

// "127.0.0.1", "localhost" or "[::1]", as the address names its host.
bool IsLoopbackUrl(const std::string& url) {
  constexpr std::string_view kPlain = "http://";
  if (!url.starts_with(kPlain)) return false;
  std::string_view rest = std::string_view(url).substr(kPlain.size());
  // Cuts the path, query and fragment so only the authority is left: "localhost:8080/x" becomes
  // "localhost:8080".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) return false;  // no user parts
  std::string_view host = rest;
  if (host.starts_with("[")) {
    // An IPv6 host holds colons itself, so it ends at the bracket: "[::1]:8080" gives "[::1]".
    // With no closing bracket, npos + 1 wraps to 0 and the empty host fails the comparison.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

// One request's whole state. Which of read and transfer is set tells Step the phase; with neither
// set, the request has not been sent yet.
struct HttpClient::Job {
  http::Request request;
  std::shared_ptr<PendingAuthHeaders> headers;
  HeaderPairs extra;
  bool isSilent = false;
  BodyReader reader;
  Failure onFailure;
  std::shared_ptr<http::Transfer> transfer;
  BodyReaderOnWorker workerReader;
  // The worker's read, once the body is in.
  std::future<std::function<void()>> read;
};

HttpClient::HttpClient(std::unique_ptr<ISerializationOption> option, IMonoService* mono)
    : option_(std::move(option)), mono_(mono) {
  http::HttpSettings settings;
  settings.connectTimeoutSeconds = Defaults::DefaultTimeoutInSec;
  transport_ = std::make_unique<http::HttpClient>(settings);
}

HttpClient::~HttpClient() {
  // Goes first, so that no later frame calls Poll on a destroyed object.
  if (listening_ && mono_ != nullptr) mono_->RemoveUpdateListener(engine::Action(this, &HttpClient::Poll));
  // What is in flight ends with the transport; nobody hears of it.
  for (auto& job : jobs_)
    if (job->transfer) job->transfer->Abort();
  // jobs_ is declared after option_ and so is destroyed before it; a worker still reading can use
  // the option until its job's future has waited for it.
  transport_.reset();
}

http::Request HttpClient::PrepareGetRequest(const std::string& url, int timeoutSeconds) {
  http::Request request;
  request.method = http::Method::Get;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

http::Request HttpClient::PrepareDeleteRequest(const std::string& url, int timeoutSeconds) {
  http::Request request = PrepareGetRequest(url, timeoutSeconds);
  request.method = http::Method::Delete;
  return request;
}

bool HttpClient::PreparePostRequest(const std::string& url, const Json& data, int timeoutSeconds, http::Request& out,
                                    const Failure& onFailure) {
  out = PrepareGetRequest(url, timeoutSeconds);
  out.method = http::Method::Post;
  try {
    // Invalid UTF-8 in a text fails here, before anything is sent.
    out.body = data.dump();
  } catch (const std::exception& e) {
    // The failure is reported here, so a caller that gets false must simply return, or the error
    // would be heard twice.
    Fail(onFailure, e);
    return false;
  }
  return true;
}

void HttpClient::AddHeaders(http::Request& request, const AuthHeaders* headers) {
  if (headers == nullptr) return;
  request.headers.push_back({"token", headers->token});
  request.headers.push_back({"timestamp", headers->timestamp});
  request.headers.push_back({"nonce", headers->nonce});
}

void HttpClient::AddHeaders(http::Request& request, const HeaderPairs& headers) {
  for (const auto& [name, value] : headers) request.headers.push_back({name, value});
}

void HttpClient::Fail(const Failure& onFailure, const std::exception& error) {
  if (onFailure) onFailure(error);
}

void HttpClient::Send(http::Request request, std::shared_ptr<PendingAuthHeaders> headers, HeaderPairs extra,
                      bool isSilent, BodyReader reader, Failure onFailure, BodyReaderOnWorker workerReader) {
  // The scheme is compared case-sensitively. A refused address reaches onFailure inside this call,
  // before any job exists.
  if (!request.url.starts_with("https://") && !IsLoopbackUrl(request.url)) {
    Fail(onFailure, BackendException::RequestConnectionError("plain http is taken only for loopback hosts"));
    return;
  }
  auto job = std::make_unique<Job>();
  job->request = std::move(request);
  job->headers = std::move(headers);
  job->extra = std::move(extra);
  job->isSilent = isSilent;
  job->reader = std::move(reader);
  job->onFailure = std::move(onFailure);
  job->workerReader = std::move(workerReader);
  // The first step runs at once, so a request with no headers to wait for is sent within this call
  // rather than a frame later.
  bool done = Step(*job);
  // Bounded by the request's own time limit.
  while (!done && settle_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done = Step(*job);
  }
  if (!done) jobs_.push_back(std::move(job));
  if (!jobs_.empty() && !listening_ && mono_ != nullptr) {
    mono_->AddUpdateListener(engine::Action(this, &HttpClient::Poll));
    listening_ = true;
  }
}

bool HttpClient::Step(Job& job) {
  try {
    // The latest phase is tested first. The future is valid only from the worker's start until
    // get(), which also rethrows the worker's exception here, so that failure is reported on the
    // main thread too.
    if (job.read.valid()) {
      if (job.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
      const std::function<void()> then = job.read.get();
      then();
      return true;
    }
    if (!job.transfer) {
      if (job.headers && !job.headers->IsDone()) return false;
      // Headers go onto a copy; job.request keeps its address for the failure log.
      http::Request request = job.request;
      if (job.headers) AddHeaders(request, &job.headers->Get());
      AddHeaders(request, job.extra);
      if (request.method == http::Method::Post) request.headers.push_back({"Content-Type", option_->ContentType()});
      job.transfer = transport_->Send(std::move(request));
      return false;
    }
    if (!job.transfer->isDone()) return false;
    const http::Transfer& transfer = *job.transfer;
    const http::TransferResult result = transfer.result();
    const std::string text = transfer.resultText();
    auto logFailure = [&] {
      const std::string line = "Request " + http::UrlForLog(job.request.url) + " failed: " + text;
      job.isSilent ? Dbg::Log(line) : Dbg::LogError(line);
    };
    switch (result) {
      case http::TransferResult::Success: {
        std::string body = transfer.body();
        // The body is taken out first, since `transfer` refers to the object released here and
        // must not be used afterwards.
        job.transfer.reset();
        if (job.workerReader) {
          // A future from std::async with this policy blocks in its destructor until the worker
          // ends, so a Job cannot vanish under its read.
          job.read = std::async(std::launch::async, job.workerReader, std::move(body));
          return false;
        }
        // Runs inside the try: a nonzero ret_code, or an exception from the caller's onSuccess,
        // ends up in onFailure.
        job.reader(body);
        return true;
      }
      case http::TransferResult::ConnectionError:
        logFailure();
        // Only this exact text counts as a timeout; any other wording becomes the general
        // connection error.
        if (text == "Request timeout") throw BackendException::RequestConnectionTimeoutError(text);
        throw BackendException::RequestConnectionError(text);
      case http::TransferResult::ProtocolError:
      case http::TransferResult::DataProcessingError:
      case http::TransferResult::InProgress:
        // An error status's body is not read.
        logFailure();
        throw BackendException::RequestError(text);
    }
    throw std::out_of_range("unknown transfer result");
  } catch (const std::exception& e) {
    // The request is let go before the caller hears of it.
    job.transfer.reset();
    Fail(job.onFailure, e);
    return true;
  }
}

void HttpClient::Poll() {
  // Callbacks may start new requests: they join the list after this pass.
  std::vector<std::unique_ptr<Job>> now;
  // Looping over jobs_ itself would break when a callback's Send grows the vector. If A finishes
  // and starts C while B is still waiting, jobs_ ends up as C, B.
  now.swap(jobs_);
  for (auto& job : now)
    if (!Step(*job)) jobs_.push_back(std::move(job));
  // Tested after the pass, so requests started by callbacks keep the listener in place.
  if (jobs_.empty() && listening_ && mono_ != nullptr) {
    mono_->RemoveUpdateListener(engine::Action(this, &HttpClient::Poll));
    listening_ = false;
  }
}

}  // namespace backend_http
