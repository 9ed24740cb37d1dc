#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "framework/utils/compression/CompressionType.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "platform/cloud/Storage.h"

class FirebaseAuthService;
class ThreadDispatcherService;

enum class FirebaseStorageError {
  Unknown = 0,
  Cancelled = 1,
  NotInitialized = 2,
  StorageObjectNotFoundError = 3,
  StoragePermissionError = 4,
  StorageError = 5,
};
const char* ToString(FirebaseStorageError error);

// Files in the cloud project's storage bucket. Uploads of bytes are
// compressed first and downloads into memory decompressed, within the
// download's own size bound. It becomes ready after the cloud account; every
// callback runs on a later main-thread turn, through the thread dispatcher.
class FirebaseStorageService final : public AbstractService {
 public:
  using MetadataCallback = std::function<void(const cloud::StorageMetadata&)>;
  using FailureCallback = std::function<void(FirebaseStorageError, const std::string&)>;
  using BytesCallback = std::function<void(const ByteArray&)>;
  using UrlCallback = std::function<void(const std::string&)>;
  using DoneCallback = std::function<void()>;

  static constexpr const char* LogColor = "FF7F50";
  static constexpr const char* NotInitializedMessage = "FirebaseStorage is not initialized.";
  static constexpr const char* DecompressFailedMessage = "The object could not be decompressed";

  FirebaseStorageService(FirebaseAuthService* authService, ThreadDispatcherService* threadDispatcher,
                         CompressionType compressionType, std::string storageBucket, bool verbose);
  ~FirebaseStorageService() override;

  void OnInit() override;
  void OnDestroy() override;

  CompressionType GetCompressionType() const { return compressionType; }
  const std::string& StorageBucket() const { return storageBucket; }
  bool IsInitialized() const { return isInitialized; }
  // Subscribing after readiness also runs the handler at once.
  void SubscribeOnInitialized(const Event<>::Handler& handler);
  void UnsubscribeOnInitialized(const Event<>::Handler& handler);

  void UploadFile(const std::string& path, const ByteArray& bytes, const cloud::CustomMetadata& metadata,
                  cloud::ProgressReporter progress, MetadataCallback onSuccess, FailureCallback onFailure);
  void UploadFile(const std::string& path, const std::filesystem::path& localFile,
                  const cloud::CustomMetadata& metadata, cloud::ProgressReporter progress, MetadataCallback onSuccess,
                  FailureCallback onFailure);
  void UpdateFileMetadata(const std::string& path, const cloud::CustomMetadata& metadata, MetadataCallback onSuccess,
                          FailureCallback onFailure);
  void GetFileMetadata(const std::string& path, MetadataCallback onSuccess, FailureCallback onFailure);
  void GetDownloadUrl(const std::string& path, UrlCallback onSuccess, FailureCallback onFailure);
  void DownloadFile(const std::string& path, int64_t largestSize, cloud::ProgressReporter progress,
                    BytesCallback onSuccess, FailureCallback onFailure);
  void DownloadFile(const std::string& path, const std::filesystem::path& localFile, cloud::ProgressReporter progress,
                    DoneCallback onSuccess, FailureCallback onFailure);
  void RemoveFile(const std::string& path, DoneCallback onSuccess, FailureCallback onFailure);

  // The error and text of a faulted storage call.
  static std::pair<FirebaseStorageError, std::string> GetErrorMessage(const cloud::TaskResult& task);
  // The storage code's text.
  static const char* StorageCodeMessage(int code);
  void LogMetadata(const cloud::StorageMetadata& metadata, const std::string& operation) const;

 private:
  void OnFirebaseAuthServiceInitialized();
  void OnServiceInitialized();
  void Info(const std::string& line) const;
  void Queue(std::function<void()> action);
  // Before readiness: the failure, queued; false.
  bool Ready(const FailureCallback& onFailure);
  // The common ending of a call: cancelled, faulted, or on to `succeeded`.
  void Finish(const cloud::TaskResult& result, const char* cancelText, const char* errorLine, bool errorAsInfo,
              const FailureCallback& onFailure, const std::function<void()>& succeeded);
  void FinishMetadata(const cloud::TaskResult& result, const char* cancelText, const char* errorLine, bool errorAsInfo,
                      const char* operation, const MetadataCallback& onSuccess, const FailureCallback& onFailure);
  cloud::StorageReference Reference(const std::string& path) const;
  void PutCompressed(const std::string& path, const ByteArray& compressed, const cloud::CustomMetadata& metadata,
                     cloud::ProgressReporter progress, MetadataCallback onSuccess, FailureCallback onFailure);
  // Forgets the compressions that have finished.
  void ReapWorkers();

  FirebaseAuthService* authService;
  ThreadDispatcherService* threadDispatcher;
  CompressionType compressionType;
  std::string storageBucket;
  bool verbose;
  bool isInitialized = false;
  Event<> OnInitializedLocal;
  std::unique_ptr<cloud::StorageClient> storage;
  std::unique_ptr<cloud::StorageReference> root;
  // Queued work and client completions check it, so none runs after destroy.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  // Compressions running off the main thread; destroy waits for them.
  std::vector<std::future<void>> workers;
};
