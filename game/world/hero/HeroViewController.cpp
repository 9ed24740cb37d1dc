/*
 * Keeps the hero's picture in step with its entity and with the player's equipped mount.
 * Registration subscribes to the hero's events, creates a separate meta entity for the player-wide
 * ones, builds the character from the pool and then reads the current state once. After that the
 * callbacks refresh single aspects, mostly by reading the state again instead of trusting their
 * arguments. Character and mount are both pooled objects, and the character moves between its own
 * container and the mount's seat, so the order of detaching and pooling matters. Size changes are
 * only requested by the callbacks and carried out by Update.
 */
#include "game/world/hero/HeroViewController.h"

#include <cmath>
#include <numbers>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/hero/HeroView.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// The slot looked up, at index 0, to find the equipped mount.
constexpr const char* kMountSlot = "Mount";

// Clears position, rotation and scale after reparenting, since an object from the pool may still
// carry the pose of its last use.
void Seat(engine::GameObject& object, engine::GameObject* parent) {
  object.SetParent(parent, false);
  object.SetLocalPosition({0, 0, 0});
  object.SetLocalRotation(0);
  object.SetLocalScale(engine::Vec3::One());
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const engine::FieldTable<HeroViewController>& HeroViewController::Fields() {
  using T = HeroViewController;
  // Inherit brings in the base class's fields, which would otherwise be missing from this table.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("directionGo", &T::directionGo)
                                                 .Field("container", &T::container)
                                                 .Field("characterContainer", &T::characterContainer)
                                                 .Field("mountContainer", &T::mountContainer)
                                                 .Field("boostTrail", &T::boostTrail)
                                                 .Field("shield", &T::shield)
                                                 .Field("speedPowerup", &T::speedPowerup)
                                                 .Field("footprint", &T::footprint);
  return table;
}

// May run again while the meta listener still exists, in which case that entity is kept. The state
// is read once at the end because the callbacks only report later changes.
void HeroViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddHeroListener(static_cast<IHeroListener*>(this));
  entity->AddHeroHarvestedListener(static_cast<IHeroHarvestedListener*>(this));
  entity->AddGiantHeroListener(static_cast<IGiantHeroListener*>(this));
  entity->AddGiantHeroRemovedListener(static_cast<IGiantHeroRemovedListener*>(this));
  entity->AddInSeaListener(static_cast<IInSeaListener*>(this));
  entity->AddInSeaRemovedListener(static_cast<IInSeaRemovedListener*>(this));
  entity->AddHeroBotListener(static_cast<IHeroBotListener*>(this));
  entity->AddHeroBotRemovedListener(static_cast<IHeroBotRemovedListener*>(this));
  entity->AddShieldListener(static_cast<IShieldListener*>(this));
  entity->AddShieldRemovedListener(static_cast<IShieldRemovedListener*>(this));
  entity->AddAnySpeedBoosterListener(static_cast<IAnySpeedBoosterListener*>(this));
  entity->AddAnySpeedBoosterRemovedListener(static_cast<IAnySpeedBoosterRemovedListener*>(this));
  entity->AddAnySpeedCombatPowerUpListener(static_cast<IAnySpeedCombatPowerUpListener*>(this));
  entity->AddAnySpeedCombatPowerUpRemovedListener(static_cast<IAnySpeedCombatPowerUpRemovedListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(entity);
  UpdateBoostTrail();
  // Equipped items and the premium sea live in the meta context, so they need a listener entity
  // there. The test prevents a second one, which would deliver the same event twice.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyEquippedItemListener(static_cast<IAnyEquippedItemListener*>(this));
    listener->AddAnyEquippedItemRemovedListener(static_cast<IAnyEquippedItemRemovedListener*>(this));
    listener->AddAnyPremiumSeaListener(static_cast<IAnyPremiumSeaListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Must come before the bot and swimming updates below, which write to the character's view and
  // do nothing while it is null.
  BuildCharacterView();
  UpdateBotStatus();
  UpdateShield();
  UpdateSpeedPowerup();
  UpdateSwimmingType();
}

void HeroViewController::DeregisterListeners(GameEntity* entity) {
  // Destroying the entity ends its three subscriptions together, so they need no removal one by
  // one.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  RemoveOwnListeners(*entity);
  listened_.Reset();
  // The base class is undone last, the reverse of the order in RegisterListeners.
  GameElementViewController::DeregisterListeners(entity);
}

// Tests for each listener component before removing from it, so an entity that has already lost
// some of them can still be passed in. A subscription added in RegisterListeners needs its
// counterpart here.
void HeroViewController::RemoveOwnListeners(GameEntity& e) {
  if (e.hasHeroListener()) e.RemoveHeroListener(this);
  if (e.hasHeroHarvestedListener()) e.RemoveHeroHarvestedListener(this);
  if (e.hasGiantHeroListener()) e.RemoveGiantHeroListener(this);
  if (e.hasGiantHeroRemovedListener()) e.RemoveGiantHeroRemovedListener(this);
  if (e.hasInSeaListener()) e.RemoveInSeaListener(this);
  if (e.hasInSeaRemovedListener()) e.RemoveInSeaRemovedListener(this);
  if (e.hasHeroBotListener()) e.RemoveHeroBotListener(this);
  if (e.hasHeroBotRemovedListener()) e.RemoveHeroBotRemovedListener(this);
  if (e.hasShieldListener()) e.RemoveShieldListener(this);
  if (e.hasShieldRemovedListener()) e.RemoveShieldRemovedListener(this);
  if (e.hasAnySpeedBoosterListener()) e.RemoveAnySpeedBoosterListener(this);
  if (e.hasAnySpeedBoosterRemovedListener()) e.RemoveAnySpeedBoosterRemovedListener(this);
  if (e.hasAnySpeedCombatPowerUpListener()) e.RemoveAnySpeedCombatPowerUpListener(this);
  if (e.hasAnySpeedCombatPowerUpRemovedListener()) e.RemoveAnySpeedCombatPowerUpRemovedListener(this);
}

// Brings the hero back standing still, at normal size, and on its mount if one applies. A size
// change still in progress is dropped.
void HeroViewController::Show() {
  GameElementViewController::Show();
  SetWalking(false);
  UpdateMountView();
  // The mount has just been rebuilt, so the stop sent by SetWalking above went to the previous
  // one.
  if (mountView_) mountView_->SetMoving(false);
  const engine::Vec3 s = gameObject()->localScale();
  // Only x and y are reset; z keeps its value, as it does in Update.
  gameObject()->SetLocalScale({1, 1, s.z});
  targetScale_ = 1;
  scaling_ = false;
}

void HeroViewController::ReleaseCharacterView() {
  engine::GameObject* old = characterObject_.get();
  if (old == nullptr) return;
  // Undoes the Init done in BuildCharacterView, and has to happen before the object goes back to
  // the pool for reuse.
  if (auto* skins = old->GetComponent<HeroSkinController>()) skins->Destroy();
  SceneObjectPool::Instance().PoolSceneObject(old);
  // Both references are cleared together, because the pooled object may soon belong to someone
  // else.
  characterObject_ = nullptr;
  characterView_ = nullptr;
}

// Releases the old character first, so a hero without a config, prefab or pooled object ends up
// with no character at all. The other methods allow for that by testing characterView_. It does
// not seat the character on a mount; UpdateMountView does.
void HeroViewController::BuildCharacterView() {
  ReleaseCharacterView();
  GameEntity* hero = gameEntity();
  const ConfigEntity* config = hero != nullptr && hero->hasConfigId() ? ConfigManager::GetConfig(*hero) : nullptr;
  if (config == nullptr || !config->hasPrefab()) return;
  engine::GameObject* character = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
  if (character == nullptr) return;
  Seat(*character, characterContainer ? characterContainer.get() : gameObject());
  character->SetActive(true);
  characterObject_ = character;
  characterView_ = character->GetComponent<HeroView>();
  // Runs once the character is seated and active; ReleaseCharacterView calls the matching Destroy.
  if (auto* skins = character->GetComponent<HeroSkinController>()) skins->Init();
}

void HeroViewController::RemoveMount() {
  // The character leaves the seat before the mount is pooled. In the other order it would go into
  // the pool as the mount's child.
  if (characterObject_) {
    characterObject_->SetParent(characterContainer ? characterContainer.get() : gameObject(), false);
    characterObject_->SetLocalPosition({0, 0, 0});
    characterObject_->SetLocalRotation(0);
  }
  // Cleared even when there was no mount, which makes the method harmless to repeat.
  if (characterView_) characterView_->SetBool(characterView_->hasMountBool, false);
  if (mountObject_) SceneObjectPool::Instance().PoolSceneObject(mountObject_.get());
  mountObject_ = nullptr;
  mountView_ = nullptr;
}

void HeroViewController::UpdateMountView() {
  MetaEntity* mount =
      ContextsExtensions::GetEntityWithEquippedItem(Contexts::sharedInstance().meta(), kMountSlot, 0, false);
  // Runs ahead of every early return, so an unequipped mount, a hero at sea or a missing config
  // all leave the character on foot. For example, entering the sea with a mount equipped pools the
  // mount, puts the character back in its container, and then stops at the next test.
  RemoveMount();
  const GameEntity* hero = gameEntity();
  // A missing hero entity does not prevent the mount; only being in the sea does.
  if (mount == nullptr || (hero != nullptr && hero->isInSea())) return;
  const ConfigEntity* config = mount->hasConfigId() ? ConfigManager::GetConfig(mount->configId().id) : nullptr;
  if (config == nullptr) return;
  if (!config->hasPrefab() || config->prefab().path.empty()) {
    Dbg::LogError("Mount prefab is missing for " + config->uniqueId().id);
    return;
  }
  engine::GameObject* object = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
  if (object == nullptr) return;
  Seat(*object, mountContainer ? mountContainer.get() : gameObject());
  object->SetActive(true);
  mountObject_ = object;
  mountView_ = object->GetComponent<MountView>();
  if (characterObject_) {
    // Without a MountView or a sit container, the character sits at the mount's root.
    engine::GameObject* seat = mountView_ && mountView_->sitContainer ? mountView_->sitContainer.get() : object;
    Seat(*characterObject_, seat);
  }
  // Tells the animator only after the mount is really there, since each failure above returns with
  // the flag cleared by RemoveMount.
  if (characterView_) characterView_->SetBool(characterView_->hasMountBool, true);
}

// Character and mount have separate animators, so both are told, or one would stand while the
// other walks.
void HeroViewController::SetWalking(bool walking) {
  if (characterView_) characterView_->SetBool(characterView_->movingBool, walking);
  if (mountView_) mountView_->SetMoving(walking);
}

// Applies one movement update to the marker, the facing, the walk animation and the bot mark. The
// entity is dereferenced without a test when the character has a bot object, so it must not be
// null.
void HeroViewController::OnHero(GameEntity* entity, bool collect, engine::Vec2 direction) {
  if (directionGo) {
    directionGo->SetActive(collect);
    // From the up axis to the direction, about z.
    if (direction.x != 0 || direction.y != 0)
      directionGo->SetLocalRotation(std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>);
  }
  // With no sideways movement the sign of the container's scale serves as memory: a hero that
  // walked left (-1) and then goes straight up stays at -1. Without a container it falls back to
  // 1.
  float facing = 1;
  if (direction.x > 0) {
    facing = 1;
  } else if (direction.x < 0) {
    facing = -1;
  } else if (container) {
    facing = container->localScale().x < 0 ? -1.0f : 1.0f;
  }
  if (container) container->SetLocalScale({facing, 1, 1});
  // Compares the squared length, which avoids a root; 0.0001 corresponds to a length of 0.01. A
  // direction of (0.005, 0) gives 0.000025 and counts as standing, while (0.6, 0.8) gives 1 and
  // walks if collect is set.
  SetWalking(collect && direction.x * direction.x + direction.y * direction.y > 0.0001f);
  if (characterView_) {
    // Here the mark also depends on movement: it is hidden while the hero moves, even with the bot
    // on.
    if (characterView_->botObject) characterView_->SetBotStatus(entity->hasHeroBot() && !entity->isMoving());
    // Takes the sign opposite to the container's. For a timer below that container the two signs
    // multiply to -1 either way, so turning the hero does not mirror it.
    if (characterView_->botTimer) characterView_->botTimer->SetLocalScale({-facing, 1, 1});
  }
}

void HeroViewController::OnHeroHarvested(GameEntity*) {
  if (characterView_) characterView_->SetTrigger(characterView_->harvestTrigger);
}

// Only sets the goal; Update moves the scale towards it over the following frames.
void HeroViewController::OnGiantHero(GameEntity*) {
  targetScale_ = kGiantScale;
  scaling_ = true;
}

void HeroViewController::OnGiantHeroRemoved(GameEntity*) {
  targetScale_ = 1;
  scaling_ = true;
}

// Moves x and y towards the target at a fixed speed. With a frame of 0.016 s the step is 0.08, so
// growing from 1 to 1.5 passes 1.08, 1.16 and so on up to 1.48, and the seventh step is cut to
// 1.5.
void HeroViewController::Update() {
  if (!scaling_) return;
  const engine::Vec3 s = gameObject()->localScale();
  const float step = kScaleSpeed * engine::GetTime().deltaTime;
  const auto toward = [&](float v) {
    // The clamp stops a long frame from overshooting, and returns the target value itself once it
    // is reached.
    return v < targetScale_ ? std::fmin(v + step, targetScale_) : std::fmax(v - step, targetScale_);
  };
  const float x = toward(s.x);
  const float y = toward(s.y);
  // Exact comparison works because of that clamp. Both axes must arrive, as they may have started
  // from different scales.
  if (x == targetScale_ && y == targetScale_) scaling_ = false;
  gameObject()->SetLocalScale({x, y, s.z});
}

// Serves both entering and leaving, as it reads the state from the entity. The swimming type is
// set before the swim flag, so the animator already has it when swimming starts, and the mount is
// then removed or brought back.
void HeroViewController::UpdateInSea() {
  UpdateSwimmingType();
  const GameEntity* hero = gameEntity();
  if (characterView_) characterView_->SetBool(characterView_->swimmingBool, hero != nullptr && hero->isInSea());
  UpdateMountView();
}

void HeroViewController::OnInSea(GameEntity*) { UpdateInSea(); }

void HeroViewController::OnInSeaRemoved(GameEntity*) { UpdateInSea(); }

// Looks only at whether the bot is present; the next OnHero call takes movement into account.
void HeroViewController::UpdateBotStatus() {
  const GameEntity* hero = gameEntity();
  if (characterView_) characterView_->SetBotStatus(hero != nullptr && hero->hasHeroBot());
}

void HeroViewController::OnHeroBot(GameEntity*, engine::Vec3, float, float) { UpdateBotStatus(); }

void HeroViewController::OnHeroBotRemoved(GameEntity*) { UpdateBotStatus(); }

// Reads the component rather than the event, so one method serves registration, gain and loss. No
// hero means no shield.
void HeroViewController::UpdateShield() {
  const GameEntity* hero = gameEntity();
  SetShown(shield, hero != nullptr && hero->hasShield());
}

void HeroViewController::OnShield(GameEntity*, int32_t) { UpdateShield(); }

void HeroViewController::OnShieldRemoved(GameEntity*) { UpdateShield(); }

// Used at registration, when a booster may already be running; later changes arrive through the
// two callbacks below.
void HeroViewController::UpdateBoostTrail() {
  SetShown(boostTrail, Contexts::sharedInstance().game().hasSpeedBooster());
}

void HeroViewController::OnAnySpeedBooster(GameEntity*, double) { SetShown(boostTrail, true); }

void HeroViewController::OnAnySpeedBoosterRemoved(GameEntity*) { SetShown(boostTrail, false); }

void HeroViewController::UpdateSpeedPowerup() {
  SetShown(speedPowerup, Contexts::sharedInstance().game().hasSpeedCombatPowerUp());
}

void HeroViewController::OnAnySpeedCombatPowerUp(GameEntity*, double) { UpdateSpeedPowerup(); }

void HeroViewController::OnAnySpeedCombatPowerUpRemoved(GameEntity*) { UpdateSpeedPowerup(); }

// The type comes from the player's meta state, not from the hero, so it can change without the
// hero entering or leaving the water.
void HeroViewController::UpdateSwimmingType() {
  if (characterView_)
    characterView_->SetBool(characterView_->swimmingTypeBool, Contexts::sharedInstance().meta().hasPremiumSea());
}

void HeroViewController::OnAnyPremiumSea(MetaEntity*, double, int32_t, DateTime) { UpdateSwimmingType(); }

// Slot and index are not looked at, so a change in any slot rebuilds the mount from the pool.
void HeroViewController::OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) { UpdateMountView(); }

void HeroViewController::OnAnyEquippedItemRemoved(MetaEntity*) { UpdateMountView(); }
