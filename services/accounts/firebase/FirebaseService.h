#pragma once

#include "framework/services/AbstractService.h"

// The cloud platform. Its readiness check comes with the cloud stand-in;
// until then the platform never reports itself ready.
class FirebaseService final : public AbstractService {
 public:
  FirebaseService() = default;

  void OnInit() override;
  void OnDestroy() override;

  bool IsFirebaseReady() const { return false; }
};
