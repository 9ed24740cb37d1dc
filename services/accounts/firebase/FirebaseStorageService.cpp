#include "services/accounts/firebase/FirebaseStorageService.h"

#include <utility>

FirebaseStorageService::FirebaseStorageService(FirebaseAuthService* auth, ThreadDispatcherService* dispatcher,
                                               CompressionType compression, std::string bucket, bool isVerbose)
    : authService(auth),
      threadDispatcher(dispatcher),
      compressionType(compression),
      storageBucket(std::move(bucket)),
      verbose(isVerbose) {}

void FirebaseStorageService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseStorageService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
