/*
 * Moves files to and from the bucket by handing each call to a cloud::StorageClient and turning
 * its TaskResult into a queued callback. The client exists only after the auth service reports an
 * account, and Ready turns calls away until then. A call then goes through Reference, the client
 * and a completion that ends in Finish, where cancelled, faulted and successful results part.
 * Uploads of bytes take a detour through a worker thread for compression. The alive token ties
 * this together: closures hold it weakly and do nothing once OnDestroy has reset it.
 */
#include "services/accounts/firebase/FirebaseStorageService.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/ReadableUtils.h"
#include "framework/utils/compression/CompressionError.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/Engine.h"
#include "services/accounts/firebase/FirebaseAuthService.h"

const char* ToString(FirebaseStorageError error) {
  switch (error) {
    case FirebaseStorageError::Unknown: return "Unknown";
    case FirebaseStorageError::Cancelled: return "Cancelled";
    case FirebaseStorageError::NotInitialized: return "NotInitialized";
    case FirebaseStorageError::StorageObjectNotFoundError: return "StorageObjectNotFoundError";
    case FirebaseStorageError::StoragePermissionError: return "StoragePermissionError";
    case FirebaseStorageError::StorageError: return "StorageError";
  }
  return "Unknown";
}

FirebaseStorageService::FirebaseStorageService(FirebaseAuthService* auth, ThreadDispatcherService* dispatcher,
                                               CompressionType compression, std::string bucket, bool isVerbose)
    : authService(auth),
      threadDispatcher(dispatcher),
      compressionType(compression),
      storageBucket(std::move(bucket)),
      verbose(isVerbose) {
  // Subscribed before any outside handler can be, and through the same event, so isInitialized
  // flips as part of the announcement itself.
  OnInitializedLocal.Subscribe(Event<>::Handler(this, &FirebaseStorageService::OnServiceInitialized));
}

FirebaseStorageService::~FirebaseStorageService() = default;

void FirebaseStorageService::OnInit() {
  // Start-up never waits on the cloud: without an account the service stays
  // not ready, and every call fails with NotInitialized.
  Status = ServiceStatus::INITIALIZED;
  authService->SubscribeOnInitialized(
      Event<>::Handler(this, &FirebaseStorageService::OnFirebaseAuthServiceInitialized));
}

// The order matters. The subscriptions go first so that no late announcement builds a new client,
// then the token, then the workers, and the client last.
void FirebaseStorageService::OnDestroy() {
  OnInitializedLocal.Unsubscribe(Event<>::Handler(this, &FirebaseStorageService::OnServiceInitialized));
  authService->UnsubscribeOnInitialized(
      Event<>::Handler(this, &FirebaseStorageService::OnFirebaseAuthServiceInitialized));
  // Expires every weak copy at once. A worker that finishes during the wait below still enqueues
  // its result, but that closure then finds the token gone and never touches this object.
  alive.reset();
  workers.clear();  // waits for any compression still running
  storage.reset();
  Status = ServiceStatus::DESTROYED;
}

void FirebaseStorageService::OnFirebaseAuthServiceInitialized() {
  // A repeated announcement leaves the existing client and its running calls alone.
  if (storage) return;
  cloud::CloudClient* client = authService->CloudClient();
  // Nothing has changed yet at this point, so a later announcement that brings an account can
  // still succeed.
  if (client == nullptr || authService->Account() == nullptr) return;
  storage = std::make_unique<cloud::StorageClient>(client, authService->Account());
  // A run on its own clock waits for each reply, so it repeats frame for frame.
  storage->SetAwaitReplies(engine::Engine::Current().wallClock().manual());
  // root must be in place before the event is raised, since a handler may start a transfer at once
  // and Reference dereferences root unchecked.
  root = std::make_unique<cloud::StorageReference>(storage->Root(storageBucket));
  OnInitializedLocal.Raise();
}

void FirebaseStorageService::OnServiceInitialized() { isInitialized = true; }

// The event is raised when the client is created, so a handler added later would miss it without
// the direct call. The handler stays subscribed in both cases.
void FirebaseStorageService::SubscribeOnInitialized(const Event<>::Handler& handler) {
  OnInitializedLocal.Subscribe(handler);
  if (isInitialized) handler();
}

void FirebaseStorageService::UnsubscribeOnInitialized(const Event<>::Handler& handler) {
  OnInitializedLocal.Unsubscribe(handler);
}

void FirebaseStorageService::Info(const std::string& line) const { Dbg::Log(line, LogColor); }

// Takes the token weakly and tests it when the action's turn comes, not when it is queued, so
// destroy also cancels callbacks already waiting. An empty action is dropped.
void FirebaseStorageService::Queue(std::function<void()> action) {
  if (!action) return;
  threadDispatcher->Enqueue([weak = std::weak_ptr<int>(alive), action = std::move(action)] {
    if (weak.lock()) action();
  });
}

// Guards the public transfer calls. The caller must return at once on false, because root and
// storage may be null. The failure is queued instead of run here, so a caller is not re-entered in
// the middle of its own call.
bool FirebaseStorageService::Ready(const FailureCallback& onFailure) {
  // Both are needed: OnDestroy resets storage but leaves isInitialized set.
  if (isInitialized && storage) return true;
  Dbg::LogError(NotInitializedMessage);
  if (onFailure) Queue([onFailure] { onFailure(FirebaseStorageError::NotInitialized, NotInitializedMessage); });
  return false;
}

cloud::StorageReference FirebaseStorageService::Reference(const std::string& path) const { return root->Child(path); }

const char* FirebaseStorageService::StorageCodeMessage(int code) {
  using namespace cloud::StorageErrorCode;
  switch (code) {
    case Unknown: return "An unknown error occurred";
    case ObjectNotFound: return "The object was not found";
    case BucketNotFound: return "The bucket was not found";
    case ProjectNotFound: return "The project was not found";
    case QuotaExceeded: return "The quota was exceeded";
    case Unauthenticated: return "User is not authenticated";
    case Unauthorized: return "User does not have permission";
    case RetryLimitExceeded: return "The operation retry limit has been exceeded";
    case NonMatchingChecksum: return "The object has an invalid checksum";
    case Cancelled: return "File upload was canceled";
    default: return "An error occurred";
  }
}

// Sorts a fault into the service's own error kinds and logs the details on the way. For example,
// ObjectNotFound becomes StorageObjectNotFoundError with "The object was not found", while
// QuotaExceeded has no kind of its own and becomes StorageError with "The quota was exceeded".
std::pair<FirebaseStorageError, std::string> FirebaseStorageService::GetErrorMessage(const cloud::TaskResult& task) {
  const cloud::CloudError* error = task.Error();
  if (error == nullptr) {
    Dbg::LogError("Exception is null.");
    return {FirebaseStorageError::Unknown, "An error occurred"};
  }
  Dbg::LogError("Exception: " + error->message + " (" + std::to_string(error->code) + ")");
  // An aggregate holds several errors. All are logged, yet the single one from Error() decides the
  // returned kind.
  if (task.aggregate) {
    for (const cloud::CloudError& inner : task.errors)
      Dbg::LogError("Inner Exception => Message: " + inner.message + ". Exception: " + std::to_string(inner.code));
  }
  Dbg::LogError("Base Exception => Message: " + error->message + ". Exception: " + std::to_string(error->code));
  // For storage codes the caller gets the fixed text from StorageCodeMessage, and the client's own
  // message goes to the log only.
  if (cloud::StorageErrorCode::IsStorageCode(error->code)) {
    Dbg::LogError("Storage Exception: " + std::to_string(error->code) + ", " + error->message);
    const char* message = StorageCodeMessage(error->code);
    if (error->code == cloud::StorageErrorCode::ObjectNotFound)
      return {FirebaseStorageError::StorageObjectNotFoundError, message};
    if (error->code == cloud::StorageErrorCode::Unauthorized)
      return {FirebaseStorageError::StoragePermissionError, message};
    return {FirebaseStorageError::StorageError, message};
  }
  // No answer at all is still the storage failing, with the transport's word.
  if (error->code == cloud::ErrorCode::NetworkError) return {FirebaseStorageError::StorageError, error->message};
  Dbg::LogError("Unknown Exception: " + error->message);
  return {FirebaseStorageError::Unknown, error->message};
}

void FirebaseStorageService::LogMetadata(const cloud::StorageMetadata& metadata, const std::string& operation) const {
  Info(operation + " successfully. MD5: " + metadata.md5 + ", Upload Time: " + metadata.updated +
       ", Size: " + ReadableUtils::GetReadableBytes(metadata.size) + ".");
  // Only the cloud save's own keys are shown: any other value may be private.
  static constexpr std::array<std::string_view, 5> kShown = {"firebase_id", "event_index", "app_version", "app_payload",
                                                             "last_session_id"};
  for (const auto& [key, value] : metadata.custom) {
    // Keys are logged in every case and only values are withheld. The match is exact, so
    // "event_index" shows its value and "Event_Index" does not.
    const bool shown = std::find(kShown.begin(), kShown.end(), key) != kShown.end();
    Info("Custom Key: " + key + ", Custom Value: " + (shown ? value : std::string("(not shown)")));
  }
}

// A failure is queued, while succeeded runs right here before Finish returns. That is why callers
// may pass lambdas that capture their locals by reference. An empty onFailure still leaves the log
// lines.
void FirebaseStorageService::Finish(const cloud::TaskResult& result, const char* cancelText, const char* errorLine,
                                    bool errorAsInfo, const FailureCallback& onFailure,
                                    const std::function<void()>& succeeded) {
  const auto line = [errorAsInfo, this](const std::string& text) {
    if (errorAsInfo) {
      Info(text);
    } else {
      Dbg::LogError(text);
    }
  };
  if (result.IsCanceled()) {
    line(cancelText);
    if (onFailure)
      Queue([onFailure, text = std::string(cancelText)] { onFailure(FirebaseStorageError::Cancelled, text); });
    return;
  }
  if (result.IsFaulted()) {
    line(errorLine);
    auto [error, message] = GetErrorMessage(result);
    // Error and message are captured by value, because result belongs to the client's completion
    // and may be gone when the queue runs.
    if (onFailure) Queue([onFailure, error, message] { onFailure(error, message); });
    return;
  }
  succeeded();
}

void FirebaseStorageService::FinishMetadata(const cloud::TaskResult& result, const char* cancelText,
                                            const char* errorLine, bool errorAsInfo, const char* operation,
                                            const MetadataCallback& onSuccess, const FailureCallback& onFailure) {
  Finish(result, cancelText, errorLine, errorAsInfo, onFailure, [&] {
    cloud::StorageMetadata metadata;
    std::string error;
    cloud::ReadStorageMetadata(result.value, metadata, error);  // checked by the client
    LogMetadata(metadata, operation);
    if (onSuccess) Queue([onSuccess, metadata] { onSuccess(metadata); });
  });
}

namespace {
constexpr const char* kUploadCanceled = "File upload was canceled.";
constexpr const char* kUploadError = "File upload encountered an error.";
constexpr const char* kDownloadCanceled = "File download was canceled.";
constexpr const char* kDownloadError = "File download encountered an error.";
}  // namespace

// Works in two halves: compress needs no member and may run on any thread, while put uses this
// object and must run on the main thread. With a manual clock both run within this call; otherwise
// a worker compresses and the dispatcher brings put back.
void FirebaseStorageService::UploadFile(const std::string& path, const ByteArray& bytes,
                                        const cloud::CustomMetadata& metadata, cloud::ProgressReporter progress,
                                        MetadataCallback onSuccess, FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  // Copies only the compression type, so a worker never reads the service. A CompressionError
  // becomes false plus its text, because the outcome has to cross threads as plain values.
  const auto compress = [type = compressionType](const ByteArray& raw, ByteArray& out, std::string& error) {
    try {
      out = CompressionUtils::Compress(type, raw);
      return true;
    } catch (const CompressionError& e) {
      error = e.what();
      return false;
    }
  };
  // Mutable because it moves its callbacks onwards, so it can be run only once.
  auto put = [this, path, metadata, progress = std::move(progress), onSuccess = std::move(onSuccess),
              onFailure = std::move(onFailure)](bool compressed, ByteArray& out, const std::string& error) mutable {
    if (!compressed) {
      Dbg::LogError(kUploadError);
      if (onFailure) Queue([onFailure, error] { onFailure(FirebaseStorageError::Unknown, error); });
      return;
    }
    PutCompressed(path, out, metadata, std::move(progress), std::move(onSuccess), std::move(onFailure));
  };
  if (engine::Engine::Current().wallClock().manual()) {
    // A run on its own clock compresses here, so it repeats frame for frame.
    ByteArray out;
    std::string error;
    const bool compressed = compress(bytes, out, error);
    return put(compressed, out, error);
  }
  // A megabyte takes tens of milliseconds: off the main thread, and back
  // through the dispatcher.
  ReapWorkers();
  // The input is copied into the task, as the caller's bytes may be gone before the thread reads
  // them. std::launch::async forces a real thread; a deferred task would never start, since the
  // wait_for in ReapWorkers does not run one.
  workers.push_back(std::async(std::launch::async, [dispatcher = threadDispatcher, weak = std::weak_ptr<int>(alive),
                                                    raw = bytes, compress, put = std::move(put)]() mutable {
    auto out = std::make_shared<ByteArray>();
    std::string error;
    const bool compressed = compress(raw, *out, error);
    dispatcher->Enqueue([weak, out, error, compressed, put = std::move(put)]() mutable {
      if (weak.lock()) put(compressed, *out, error);
    });
  }));
}

// Polls with a zero wait and erases only finished futures, since destroying an unfinished one
// would block the main thread. It runs before each new background compression, so finished entries
// linger until the next one or until destroy.
void FirebaseStorageService::ReapWorkers() {
  std::erase_if(workers, [](std::future<void>& worker) {
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

// Does not call Ready itself. UploadFile has already passed it, and storage goes away only in
// OnDestroy, after the token that guards the way here has expired.
void FirebaseStorageService::PutCompressed(const std::string& path, const ByteArray& compressed,
                                           const cloud::CustomMetadata& metadata, cloud::ProgressReporter progress,
                                           MetadataCallback onSuccess, FailureCallback onFailure) {
  if (verbose)
    Info("File compressed successfully. Size: " +
         ReadableUtils::GetReadableBytes(static_cast<int64_t>(compressed.size())) + ".");
  storage->PutBytes(Reference(path), std::string(compressed.begin(), compressed.end()), metadata, std::move(progress),
                    [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                     onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
                      if (!weak.lock()) return;
                      FinishMetadata(result, kUploadCanceled, kUploadError, false, "File uploaded", onSuccess,
                                     onFailure);
                    });
}

// Sends the local file as it is, with no compression. It pairs with the DownloadFile overload that
// writes a file; the one that returns bytes would run Decompress over the content.
void FirebaseStorageService::UploadFile(const std::string& path, const std::filesystem::path& localFile,
                                        const cloud::CustomMetadata& metadata, cloud::ProgressReporter progress,
                                        MetadataCallback onSuccess, FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->PutFile(Reference(path), localFile, metadata, std::move(progress),
                   [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
                     if (!weak.lock()) return;
                     FinishMetadata(result, kUploadCanceled, kUploadError, false, "File uploaded", onSuccess,
                                    onFailure);
                   });
}

void FirebaseStorageService::UpdateFileMetadata(const std::string& path, const cloud::CustomMetadata& metadata,
                                                MetadataCallback onSuccess, FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->UpdateMetadata(Reference(path), metadata,
                          [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                           onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
                            if (!weak.lock()) return;
                            FinishMetadata(result, "Update metadata was canceled.",
                                           "Update metadata encountered an error.", false, "Metadata updated",
                                           onSuccess, onFailure);
                          });
}

// A missing object still ends in onFailure, with StorageObjectNotFoundError, so a caller can tell
// it from a permission or network fault.
void FirebaseStorageService::GetFileMetadata(const std::string& path, MetadataCallback onSuccess,
                                             FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->GetMetadata(Reference(path), [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                                         onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
    if (!weak.lock()) return;
    // A missing object is an ordinary answer here: information lines.
    FinishMetadata(result, "Get metadata was canceled.", "Get metadata encountered an error.", true,
                   "Metadata downloaded", onSuccess, onFailure);
  });
}

void FirebaseStorageService::GetDownloadUrl(const std::string& path, UrlCallback onSuccess, FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->GetDownloadUrl(Reference(path), [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                                            onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
    if (!weak.lock()) return;
    Finish(result, "Get download URL was canceled.", "Get download URL encountered an error.", false, onFailure, [&] {
      const std::string url = result.value.value("url", "");
      Info("Download URL: " + url);
      if (onSuccess) Queue([onSuccess, url] { onSuccess(url); });
    });
  });
}

// largestSize is applied twice, to the transfer and to the decoding. With a limit of 1000 bytes, a
// compressed object of 300 bytes passes the first bound, but if it expands to 5000 it exceeds the
// second. Decompression runs inside the completion, not on a worker.
void FirebaseStorageService::DownloadFile(const std::string& path, int64_t largestSize,
                                          cloud::ProgressReporter progress, BytesCallback onSuccess,
                                          FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->GetBytes(
      Reference(path), largestSize, std::move(progress),
      [this, weak = std::weak_ptr<int>(alive), largestSize, onSuccess = std::move(onSuccess),
       onFailure = std::move(onFailure)](const cloud::TaskResult& result, std::string bytes) {
        if (!weak.lock()) return;
        Finish(result, kDownloadCanceled, kDownloadError, false, onFailure, [&] {
          if (verbose)
            Info("File downloaded successfully. Size: " +
                 ReadableUtils::GetReadableBytes(static_cast<int64_t>(bytes.size())) + ".");
          ByteArray data;
          try {
            // The download's bound holds for what the object decodes to as well.
            const CompressionUtils::DecodeLimit limit(largestSize);
            data = CompressionUtils::Decompress(compressionType, ByteArray(bytes.begin(), bytes.end()));
          } catch (const CompressionError& error) {
            // The decoder's reason goes to the log, and the caller gets the fixed
            // DecompressFailedMessage.
            Dbg::LogError(std::string(kDownloadError) + " " + error.what());
            if (onFailure)
              Queue([onFailure] { onFailure(FirebaseStorageError::StorageError, DecompressFailedMessage); });
            return;
          }
          if (verbose)
            Info("File decompressed successfully. Size: " +
                 ReadableUtils::GetReadableBytes(static_cast<int64_t>(data.size())) + ".");
          // data is moved into the closure, so its size has to be logged before this line.
          // onSuccess receives a reference that lasts only for the call and must copy what it
          // keeps.
          if (onSuccess) Queue([onSuccess, data = std::move(data)] { onSuccess(data); });
        });
      });
}

// The counterpart of the local file upload: this service neither decompresses the content nor
// passes a size bound.
void FirebaseStorageService::DownloadFile(const std::string& path, const std::filesystem::path& localFile,
                                          cloud::ProgressReporter progress, DoneCallback onSuccess,
                                          FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->GetFile(Reference(path), localFile, std::move(progress),
                   [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                    onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
                     if (!weak.lock()) return;
                     Finish(result, kDownloadCanceled, kDownloadError, false, onFailure, [&] {
                       Info("File downloaded successfully.");
                       if (onSuccess) Queue(onSuccess);
                     });
                   });
}

// Deleting an object that the cloud reports as not found ends in onFailure with
// StorageObjectNotFoundError, so a caller that only wants it gone must accept that error too.
void FirebaseStorageService::RemoveFile(const std::string& path, DoneCallback onSuccess, FailureCallback onFailure) {
  if (!Ready(onFailure)) return;
  storage->Delete(Reference(path), [this, weak = std::weak_ptr<int>(alive), onSuccess = std::move(onSuccess),
                                    onFailure = std::move(onFailure)](const cloud::TaskResult& result) {
    if (!weak.lock()) return;
    Finish(result, "File deletion was canceled.", "File deletion encountered an error.", false, onFailure, [&] {
      if (verbose) Info("File deleted successfully.");
      if (onSuccess) Queue(onSuccess);
    });
  });
}
