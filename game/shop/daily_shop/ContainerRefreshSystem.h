#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class MetaContext;
class MetaEntity;

// The frame of goods that belong to a refreshing shop product: made when the
// product goes live without them (at start too, so a save holding the
// product but not its goods is filled), and replaced each time the
// product's schedule completes a refresh.
class ContainerRefreshSystem : public entities::IInitializeSystem,
                               public entities::IExecuteSystem,
                               public entities::ITearDownSystem {
 public:
  ~ContainerRefreshSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 protected:
  ContainerRefreshSystem(MetaContext& meta, std::string containerId);

  virtual bool HasGoods() const = 0;
  virtual void DestroyGoods() = 0;
  virtual void CreateGoods() = 0;

  MetaContext& meta_;

 private:
  void CreateWhenMissing();
  void CreateSeeded();

  std::string containerId_;
  std::unique_ptr<entities::Collector> products_;
  std::unique_ptr<entities::Collector> refreshed_;
  std::vector<MetaEntity*> buffer_;
};
