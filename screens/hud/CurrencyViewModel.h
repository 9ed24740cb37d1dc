#pragma once

#include <string>

#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;
class FlyingObjectModule;
class MetaEntity;
struct FlyingObjectEventArgs;
namespace engine {
class GameObject;
}

// One HUD counter. It shows the amount less what is still flying towards
// it, so a grant that lands icon by icon rises icon by icon.
class CurrencyViewModel final : public ViewModelBase,
                                public ICurrencyListener,
                                public ICurrencyRechargeListener,
                                public ICurrencyRechargeRemovedListener,
                                public IInfiniteCurrencyListener,
                                public IInfiniteCurrencyRemovedListener {
  ENGINE_REFLECT(CurrencyViewModel)
  std::string currencyId;

  ~CurrencyViewModel() override;

  // A string argument overrides `currencyId`.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  void OnCurrency(MetaEntity* entity, double amount) override;
  void OnCurrencyRecharge(MetaEntity* entity, float current) override;
  void OnCurrencyRechargeRemoved(MetaEntity* entity) override;
  void OnInfiniteCurrency(MetaEntity* entity, double remainingTime) override;
  void OnInfiniteCurrencyRemoved(MetaEntity* entity) override;

  void OpenShop();
  // The counter's tap: a currency the shop sells opens the shop at its page,
  // or says at which level the shop opens; any other shows what it is.
  void Tap();
  // At `spawnPosition`, or at this object when none is given.
  void ShowTooltip(engine::GameObject* spawnPosition);
  void ExecuteToken(engine::GameObject* spawnPosition);
  // The buttons' forms, at this object.
  void ShowTooltipHere() { ShowTooltip(nullptr); }
  void ExecuteTokenHere() { ExecuteToken(nullptr); }

  const std::string& ID() const { return overridenId_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  const std::string& FormattedAmount() const { return formattedAmount_; }
  const std::string& Amount() const { return amount_; }
  double MaxAmount() const { return maxAmount_; }
  const std::string& FormattedMaxAmount() const { return formattedMaxAmount_; }
  const std::string& Time() const { return time_; }
  const std::string& TimeForFull() const { return timeForFull_; }
  double NormalizedTimeForFull() const { return normalizedTimeForFull_; }
  bool IsInfinite() const { return isInfinite_; }
  const std::string& InfiniteRemainingTime() const { return infiniteRemainingTime_; }
  bool IsFull() const { return isFull_; }
  bool IsTokenPiece() const { return isTokenPiece_; }
  const std::string& RequiredTokenPieceAmount() const { return requiredTokenPieceAmount_; }
  bool HasCurrency() const { return hasCurrency_; }
  bool HasEnoughTokens() const { return hasEnoughTokens_; }

 private:
  void UpdateAmount(MetaEntity* entity, double amount);
  void OnFlyingObject(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);
  float FlyingAmount() const;
  void Unsubscribe();

  std::string overridenId_;
  const ConfigEntity* configEntity_ = nullptr;
  entities::EntityHandle<MetaEntity> entity_;
  FlyingObjectModule* flying_ = nullptr;
  engine::SpritePtr sprite_;
  std::string formattedAmount_;
  std::string amount_;
  double maxAmount_ = 0;
  std::string formattedMaxAmount_;
  std::string time_;
  std::string timeForFull_;
  double normalizedTimeForFull_ = 0;
  bool isInfinite_ = false;
  std::string infiniteRemainingTime_;
  bool isFull_ = false;
  bool isTokenPiece_ = false;
  std::string requiredTokenPieceAmount_;
  double requiredPieces_ = 0;
  bool hasCurrency_ = false;
  bool hasEnoughTokens_ = false;
};
