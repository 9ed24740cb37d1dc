#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"
#include "platform/http/Request.h"
#include "services/backend_base/BackendException.h"
#include "services/engagement/panel/AuthHeaders.h"
#include "services/engagement/panel/BaseResponse.h"
#include "services/engagement/panel/ISerializationOption.h"
#include "services/engagement/panel/VelkBackendAuthService.h"

class IMonoService;

namespace http {
class HttpClient;
class Transfer;
}  // namespace http

namespace backend_http {

// A failure: a backend_base::BackendException for every mapped case, any
// other exception for a fault in the caller's code.
using Failure = std::function<void(const std::exception& error)>;
using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// The panel's request layer. Requests start on the main thread and are
// checked once per frame there (through the engine-loop bridge), so every
// callback runs on the main thread. Plain http is taken only for loopback
// hosts; https is always verified.
class HttpClient {
 public:
  HttpClient(std::unique_ptr<ISerializationOption> option, IMonoService* mono);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  template <class T>
  void Get(const std::string& url, std::shared_ptr<PendingAuthHeaders> headers, int timeoutSeconds, bool isSilent,
           std::function<void(const T&)> onSuccess, Failure onFailure) {
    Send(PrepareGetRequest(url, timeoutSeconds), std::move(headers), {}, isSilent, Reader<T>(std::move(onSuccess)),
         std::move(onFailure));
  }
  // As Get, with the reply read on a worker thread: for replies large
  // enough that reading them would hold up a frame. The callbacks still run
  // on the main thread, in a later frame.
  template <class T>
  void GetReadOnWorker(const std::string& url, std::shared_ptr<PendingAuthHeaders> headers, int timeoutSeconds,
                       bool isSilent, std::function<void(const T&)> onSuccess, Failure onFailure) {
    Send(PrepareGetRequest(url, timeoutSeconds), std::move(headers), {}, isSilent, {}, std::move(onFailure),
         WorkerReader<T>(std::move(onSuccess)));
  }
  template <class T>
  void Delete(const std::string& url, std::shared_ptr<PendingAuthHeaders> headers, int timeoutSeconds, bool isSilent,
              std::function<void(const T&)> onSuccess, Failure onFailure) {
    Send(PrepareDeleteRequest(url, timeoutSeconds), std::move(headers), {}, isSilent, Reader<T>(std::move(onSuccess)),
         std::move(onFailure));
  }
  template <class T>
  void Post(const std::string& url, const Json& data, std::shared_ptr<PendingAuthHeaders> headers, int timeoutSeconds,
            bool isSilent, std::function<void(const T&)> onSuccess, Failure onFailure) {
    http::Request request;
    if (!PreparePostRequest(url, data, timeoutSeconds, request, onFailure)) return;
    Send(std::move(request), std::move(headers), {}, isSilent, Reader<T>(std::move(onSuccess)), std::move(onFailure));
  }
  // With headers of the caller's, in the map's order; never quiet.
  template <class T>
  void Post(const std::string& url, const Json& data, const HeaderPairs& headers, int timeoutSeconds,
            std::function<void(const T&)> onSuccess, Failure onFailure) {
    http::Request request;
    if (!PreparePostRequest(url, data, timeoutSeconds, request, onFailure)) return;
    Send(std::move(request), nullptr, headers, false, Reader<T>(std::move(onSuccess)), std::move(onFailure));
  }

  static http::Request PrepareGetRequest(const std::string& url, int timeoutSeconds);
  static http::Request PrepareDeleteRequest(const std::string& url, int timeoutSeconds);
  // The three signature headers, in order; nothing without headers.
  static void AddHeaders(http::Request& request, const AuthHeaders* headers);
  static void AddHeaders(http::Request& request, const HeaderPairs& headers);

  // Requests started and not yet answered.
  size_t InFlight() const { return jobs_.size(); }
  // A run on a set clock (headless, scripted) waits for each request within
  // the call that starts it, so the run repeats frame for frame; a player's
  // run never waits.
  void SettleWithinAFrame(bool on) { settle_ = on; }

 private:
  struct Job;
  using BodyReader = std::function<void(const std::string& body)>;
  // Runs on a worker: reads the body, returns what the main thread runs.
  using BodyReaderOnWorker = std::function<std::function<void()>(const std::string& body)>;

  template <class T>
  BodyReader Reader(std::function<void(const T&)> onSuccess) {
    return [this, onSuccess = std::move(onSuccess)](const std::string& body) {
      const T reply = option_->template DeserializeObject<T>(body);
      if (reply.retCode != "0") throw backend_base::BackendException(reply.retCode, reply.msg);
      if (onSuccess) onSuccess(reply);
    };
  }

  template <class T>
  BodyReaderOnWorker WorkerReader(std::function<void(const T&)> onSuccess) {
    // The option outlives the worker: a job waits for its read as it ends.
    return [option = option_.get(), onSuccess = std::move(onSuccess)](const std::string& body) {
      auto reply = std::make_shared<const T>(option->template DeserializeObject<T>(body));
      if (reply->retCode != "0") throw backend_base::BackendException(reply->retCode, reply->msg);
      return std::function<void()>([onSuccess, reply] {
        if (onSuccess) onSuccess(*reply);
      });
    };
  }

  // The body is the data's JSON in UTF-8, then "Content-Type" after the
  // headers the send step adds.
  bool PreparePostRequest(const std::string& url, const Json& data, int timeoutSeconds, http::Request& out,
                          const Failure& onFailure);
  void Send(http::Request request, std::shared_ptr<PendingAuthHeaders> headers, HeaderPairs extra, bool isSilent,
            BodyReader reader, Failure onFailure, BodyReaderOnWorker workerReader = {});
  // Once per frame while requests are in flight.
  void Poll();
  // Maps the transfer's result, runs the callbacks; false while in flight.
  bool Step(Job& job);
  static void Fail(const Failure& onFailure, const std::exception& error);

  std::unique_ptr<ISerializationOption> option_;
  IMonoService* mono_;
  std::unique_ptr<http::HttpClient> transport_;
  std::vector<std::unique_ptr<Job>> jobs_;
  bool listening_ = false;
  bool settle_ = false;
};

}  // namespace backend_http
