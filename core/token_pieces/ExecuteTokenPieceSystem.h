#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Redeems token pieces: while enough pieces are held, up to the requested
// count, runs the currency's unlock script and spends one token's pieces.
class ExecuteTokenPieceSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kSource = "token_piece";

  explicit ExecuteTokenPieceSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta;
};
