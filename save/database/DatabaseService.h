#pragma once

#include "app/services/AbstractService.h"
#include "save/database/DatabaseItem.h"
#include "save/database/IPersistenceService.h"

// The local database. Until the SQLite table exists it keeps its records in
// memory only, so nothing it holds outlives the run.
class DatabaseService final : public AbstractService, public IPersistenceService {
 public:
  DatabaseService() = default;

  void OnInit() override;
  void OnDestroy() override;
  void RemoveAll() override;

  const DatabaseItems& GetItems() const { return items; }

 private:
  DatabaseItems items;
};
