#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/compression/CompressionType.h"

class FirebaseAuthService;
class ThreadDispatcherService;

// Files in the cloud project's storage bucket, stored compressed. Files come
// with the cloud stand-in; until then it only initialises.
class FirebaseStorageService final : public AbstractService {
 public:
  FirebaseStorageService(FirebaseAuthService* authService, ThreadDispatcherService* threadDispatcher,
                         CompressionType compressionType, std::string storageBucket, bool verbose);

  void OnInit() override;
  void OnDestroy() override;

  CompressionType GetCompressionType() const { return compressionType; }
  const std::string& StorageBucket() const { return storageBucket; }

 private:
  FirebaseAuthService* authService;
  ThreadDispatcherService* threadDispatcher;
  CompressionType compressionType;
  std::string storageBucket;
  bool verbose;
};
