/*
 * Handles requests to turn collected pieces into unlocks. A request is a component holding an
 * amount, on an entity whose unique id names both the config and the currency. Each pass checks
 * the balance, runs the script and then pays.
 */
#include "core/token_pieces/ExecuteTokenPieceSystem.h"

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"

ExecuteTokenPieceSystem::ExecuteTokenPieceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ExecuteTokenPiece())), meta(contexts.meta()) {}

void ExecuteTokenPieceSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* entity : entities) {
    // Filter accepts everything collected, so the component may be gone by now.
    if (!entity->hasExecuteTokenPiece()) continue;
    const int amount = entity->executeTokenPiece().amount;
    const std::string id = entity->hasUniqueId() ? entity->uniqueId().id : std::string();
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config && config->hasTokenPieceConfig()) {
      const TokenPieceConfigComponent& token = config->tokenPieceConfig();
      if (!token.unlockFunc) {
        // Spending pieces for an unlock that cannot run would lose them.
        Dbg::LogError("The token piece '" + id + "' has no unlock script; its pieces are kept");
      } else if (token.requiredPieces <= 0) {
        Dbg::LogError("The token piece '" + id + "' requires no pieces; nothing is unlocked");
      } else {
        for (int i = 0; i < amount; ++i) {
          // Read again on each pass because the spend below lowers it. With 25 pieces, a price of
          // 10 and an amount of 3, passes run at 25 and 15, and the third stops at 5.
          if (CurrencyExtensions::GetCurrency(meta, id) < token.requiredPieces) break;
          FunctionData data;
          data.source = kSource;
          data.item = id;
          token.unlockFunc->Execute(&data);
          CurrencyExtensions::SpendCurrency(meta, id, token.requiredPieces);
        }
      }
    }
    // The request is dropped whatever the outcome, so a failed or partly filled one is not
    // retried.
    entity->RemoveExecuteTokenPiece();
  }
}
