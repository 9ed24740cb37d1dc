#pragma once

#include "app/services/IService.h"

// The local database of save records.
class IPersistenceService : public virtual IService {
 public:
  // Deletes every record.
  virtual void RemoveAll() = 0;
};
