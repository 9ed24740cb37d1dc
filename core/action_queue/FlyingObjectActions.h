#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "platform/engine/Math.h"
#include "ui/flying/FlyingObjectModule.h"

class CurrencyFlyingObjectData;
class ITimeService;

// A step that holds flights and hears the flying-object module's events from
// its start until it ends or goes, so a late event never reaches a dead step.
class FlyingObjectsAction : public AbstractAction {
 public:
  ~FlyingObjectsAction() override { StopListening(); }
  void End() override { StopListening(); }

  const std::vector<std::shared_ptr<FlyingObjectData>>& FlyingObjects() const { return flyingObjects; }

 protected:
  enum class Listen { Reached, Destroyed };
  void StartListening(Listen what);
  void StopListening();
  void ResumeAll();
  bool AllReached() const;
  // Completes at once without flights, else when the last one arrives.
  void ResumeAndAwaitArrivals();
  void CompleteWhenAllReached();
  virtual void OnFlyingObjectEvent(const FlyingObjectEventArgs&) { CompleteWhenAllReached(); }

  std::vector<std::shared_ptr<FlyingObjectData>> flyingObjects;

 private:
  void Handle(FlyingObjectModule*, const FlyingObjectEventArgs& args) { OnFlyingObjectEvent(args); }
  FlyingObjectModule* listened = nullptr;
  Listen listenedTo = Listen::Reached;
};

// Splits a currency amount into at most ten particles from a viewport point
// to the currency's counter (or `targetId`), with a "+amount" text; done
// when every particle is put away.
class CreateCurrencyFlyingObjectAction final : public FlyingObjectsAction {
 public:
  static constexpr int kMaxFlights = 10;
  CreateCurrencyFlyingObjectAction(std::string currencyId, int amount, engine::Vec2 viewportPosition,
                                   std::string targetId = "")
      : currencyId(std::move(currencyId)),
        amount(amount),
        viewportPosition(viewportPosition),
        targetId(std::move(targetId)) {}
  void Create() override;
  void Start() override;
  std::string ToString() const override { return "CreateCurrencyFlyingObjectAction " + currencyId; }

 private:
  void OnFlyingObjectEvent(const FlyingObjectEventArgs& args) override;

  std::string currencyId;
  int amount;
  engine::Vec2 viewportPosition;
  std::string targetId;
};

// Flies at most twenty records, each from a fresh call of `data`; done when
// every one has reached its target.
class CreateFlyingObjectAction final : public FlyingObjectsAction {
 public:
  static constexpr int kMaxFlights = 20;
  CreateFlyingObjectAction(std::function<std::shared_ptr<FlyingObjectData>()> data, int amount)
      : data(std::move(data)), amount(amount) {}
  void Create() override;
  void Start() override;
  std::string ToString() const override { return "CreateFlyingObjectAction"; }

 private:
  std::function<std::shared_ptr<FlyingObjectData>()> data;
  int amount;
};

// One star to the star counter; done when it arrives.
class CreateStarFlyingObjectAction final : public FlyingObjectsAction {
 public:
  static constexpr const char* kStar = "star";
  void Create() override;
  void Start() override;
  std::string ToString() const override { return "CreateStarFlyingObjectAction"; }
};

// Pays a chapter task's cost visibly: one star-curved flight per tenth of a
// second from the currency's counter to a viewport point; done when all are
// spawned and have arrived.
class AnimateChapterTaskCostFlyingObjectsAction final : public FlyingObjectsAction {
 public:
  static constexpr float kDelay = 0.1f;
  static constexpr const char* kTemplate = "Prefabs/UI/FlyingObjects/StarCurved";
  AnimateChapterTaskCostFlyingObjectsAction(std::string currency, int amount, engine::Vec2 targetPosition)
      : currency(std::move(currency)), amount(amount), targetPosition(targetPosition) {}
  void Create() override;
  void Update() override;
  std::string ToString() const override { return "AnimateChapterTaskCostFlyingObjectsAction " + currency; }

 private:
  void OnFlyingObjectEvent(const FlyingObjectEventArgs&) override {}

  std::string currency;
  int amount;
  engine::Vec2 targetPosition;
  float timer = 0;
  ITimeService* time = nullptr;
};
