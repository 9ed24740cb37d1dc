// The item screens in the real UI scene: the gear popup opened over 1,000
// and 300 owned items beside 10; twelve equipment slots after a frame of 50 item
// events beside a frame of one (each slot looks once either way); merge-all
// over 300 pets beside 30.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"
#include "screens/combat/items/ItemMergePopup.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// Farming gear and pets; pets merge two of the same.
constexpr const char* kConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {
    "Tool": {"rarityData": "chain"}, "Hat": {"rarityData": "chain"}, "Pet": {"rarityData": "pets"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 10, "color": "808080FF", "nextRarity": "Rare"},
                                        "Rare": {"maxLevel": 10, "color": "808080FF", "nextRarity": "Epic"}, "Epic": {"maxLevel": 10, "color": "A040FFFF"}}}},
  "pets": {"RarityData": {"rarities": {
    "Common": {"maxLevel": 10, "color": "808080FF", "requiredItems": "Same/Common/2", "nextRarity": "Rare"},
    "Rare": {"maxLevel": 10, "color": "808080FF", "requiredItems": "Same/Rare/2", "nextRarity": "Epic"}, "Epic": {"maxLevel": 10, "color": "A040FFFF"}}}},
  "bench_rake": {"ItemConfig": {"type": "Tool", "allowDuplicate": true, "canMerge": true}},
  "bench_hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true, "canMerge": true}},
  "bench_dog": {"ItemConfig": {"type": "Pet", "allowDuplicate": true, "canMerge": true}},
  "bench_cat": {"ItemConfig": {"type": "Pet", "allowDuplicate": true, "canMerge": true}}
})json";

// Fixture shared by the three groups of benchmarks: an engine with the UI scene, the item configs
// and a player. A constructor cannot report failure through the benchmark state, so callers have
// to test loaded before they use anything else.
class ItemScreens {
 public:
  ItemScreens() {
    InstallSceneFiles(*engine);
    // The pool is one instance for the whole process while the engine lives only as long as this
    // fixture. It is emptied here and in the destructor, so no pooled object passes from one
    // benchmark's engine to the next.
    SceneObjectPool::Instance().Reset();
    contexts.Reset();
    // The configs are loaded only if the scene was; loaded is true when both succeeded.
    loaded = engine->scenes().Load("UI") != nullptr && ConfigManager::LoadJsonData(kConfig).has_value();
    contexts.meta().SetPlayerLevel(30);
    engine->Frame();
  }
  ~ItemScreens() {
    SceneObjectPool::Instance().Reset();
    contexts.Reset();
  }
  // Creates an item that is simply owned. Creation may leave an equip request on it, which is
  // removed, and the new mark is cleared, so neither takes part in what is measured. The level is
  // set by replacing the item component, as creation takes only the rarity.
  MetaEntity* Own(const char* id, int32_t level, ItemRarity rarity) {
    MetaEntity* item = ItemExtensions::CreateItem(contexts.meta(), id, rarity, true);
    item->ReplaceItem(1, level, rarity);
    if (item->hasEquipItem()) item->RemoveEquipItem();
    item->isNewItem(false);
    return item;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }

  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  bool loaded = false;
};

// Fills the inventory with a fixed mix: rakes and hats alternate, levels run from 1 to 10, the
// configs' maximum, and every third item is Rare. Item 0 is a Rare rake of level 1, item 1 a
// Common hat of level 2, item 3 a Rare hat of level 4.
void GearPopupOpening(benchmark::State& state, int items) {
  ItemScreens screens;
  if (!screens.loaded) {
    state.SkipWithError("the UI scene or the items did not load");
    return;
  }
  for (int i = 0; i < items; ++i)
    screens.Own(i % 2 == 0 ? "bench_rake" : "bench_hat", 1 + i % 10,
                i % 3 == 0 ? ItemRarity::Rare : ItemRarity::Common);
  for (auto _ : state) {
    // A pass is a whole cycle: show, 2 frames, hide, 20 frames in which the popup can close before
    // it is shown again. All 22 frames are timed, so read the result against the 10-item baseline,
    // which runs the same number.
    UIViews::Popup::Gear.Show();
    screens.Frames(2);
    UIViews::Popup::Gear.Hide();
    screens.Frames(20);
  }
  // The shortcut is static and outlives this fixture, so what it holds is cleared while the UI
  // scene still exists.
  UIViews::Popup::Gear.ClearShown();
}

void BM_GearPopupOver1000Items(benchmark::State& state) { GearPopupOpening(state, 1000); }
void BM_GearPopupOver300Items(benchmark::State& state) { GearPopupOpening(state, 300); }
// Baseline: the same opening over 10 items.
void BM_GearPopupOver10Items(benchmark::State& state) { GearPopupOpening(state, 10); }

// Counts how often a slot looks through the items when many of them change in one frame. The scans
// counter is the result to compare: it should stay the same for 1 and for 50 events, whatever the
// times do.
void SlotsAfterEvents(benchmark::State& state, int eventsPerFrame) {
  ItemScreens screens;
  if (!screens.loaded) {
    state.SkipWithError("the UI scene or the items did not load");
    return;
  }
  MetaEventSystems events(screens.contexts);
  std::vector<MetaEntity*> items;
  for (int i = 0; i < 200; ++i) items.push_back(screens.Own("bench_dog", 1 + i % 10, ItemRarity::Common));
  std::vector<ItemSlotViewModel*> slots;
  for (int i = 0; i < 12; ++i) {
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<ItemSlotViewModel>();
    // With automatic initialisation off, the slot's type and index can be set first; Initialize is
    // then called by hand and finds both in place.
    slot->initializationMode = ViewModelInitializationMode::None;
    slot->itemType = "Pet";
    slot->slotIndex = i;
    slot->Initialize(BindingValue());
    slots.push_back(slot);
  }
  // One pet goes into slot 0 and the other eleven slots stay empty. Its event is delivered and a
  // frame run before the scans are read, so the looks caused by setup are not charged to the timed
  // frames.
  items[0]->AddEquippedItem("Pet", 0);
  events.Execute();
  screens.Frames(1);
  int32_t scansBefore = 0;
  for (const ItemSlotViewModel* slot : slots) scansBefore += slot->scans();
  int32_t round = 0;
  for (auto _ : state) {
    for (int e = 0; e < eventsPerFrame; ++e) {
      // Walks through the 200 pets in blocks. With 50 events, round 0 changes pets 0 to 49, round
      // 3 changes 150 to 199 and round 4 starts over at 0, so no pet changes twice in one frame.
      MetaEntity* item = items[static_cast<size_t>((round * eventsPerFrame + e) % 200)];
      item->ReplaceItem(1, 1 + (round + e) % 10, ItemRarity::Common);
    }
    ++round;
    // The events are delivered before the frame runs, so the slots hear of all the changes first
    // and then get one frame to answer them.
    events.Execute();
    screens.Frames(1);
  }
  // Starting at minus the setup's scans leaves only those made inside the loop once the slots'
  // totals are added.
  int32_t scans = -scansBefore;
  for (ItemSlotViewModel* slot : slots) {
    scans += slot->scans();
    slot->Destroy();
  }
  // For example, 1,200 scans by 12 slots over 100 frames give 1200 / 12 / 100 = 1, a single look
  // per slot and frame.
  state.counters["scans/slot/frame"] =
      static_cast<double>(scans) / static_cast<double>(slots.size()) / static_cast<double>(state.iterations());
}

void BM_TwelveSlotsAfter50ItemEvents(benchmark::State& state) { SlotsAfterEvents(state, 50); }
// Baseline: one item event in the frame.
void BM_TwelveSlotsAfter1ItemEvent(benchmark::State& state) { SlotsAfterEvents(state, 1); }

// Half the pets are dogs and half are cats, all Common and level 1, so 300 pets give 150 of each
// kind to pair up. The popup is opened once, outside the timing, and only the merge-all call is
// measured.
void MergeAllOver(benchmark::State& state, int pets) {
  ItemScreens screens;
  if (!screens.loaded) {
    state.SkipWithError("the UI scene or the items did not load");
    return;
  }
  for (int i = 0; i < pets; ++i) screens.Own(i % 2 == 0 ? "bench_dog" : "bench_cat", 1, ItemRarity::Common);
  UIViews::Popup::ItemMerge.Show([](ItemMergePopupProperties& p) { p.types = {"Pet"}; });
  screens.Frames(20);
  UIBase* frame = UIManager::GetModule<UIControlModule>()->popupLayer->Find("item_merge_popup");
  // The cast yields null both when no popup was found and when the frame is of another type, so
  // the one test below covers both.
  auto* popup = dynamic_cast<ItemMergePopup*>(frame);
  if (popup == nullptr) {
    state.SkipWithError("the merge popup did not open");
    return;
  }
  MetaContext& meta = screens.contexts.meta();
  for (auto _ : state) {
    popup->MergeAll();
    state.PauseTiming();
    // The item systems do not run here: take the requests back.
    for (MetaEntity* asked : meta.GetGroup(MetaMatcher::UpgradeItemRarity()).GetEntities<MetaEntity>())
      asked->RemoveUpgradeItemRarity();
    // With the requests gone and no system having carried them out, the pets are as they were, and
    // the next pass works on the same full set.
    state.ResumeTiming();
  }
  // Hiding is followed by frames for the popup to close, and the shortcut is cleared last, before
  // the fixture takes the scene away.
  UIViews::Popup::ItemMerge.Hide();
  screens.Frames(20);
  UIViews::Popup::ItemMerge.ClearShown();
}

void BM_MergeAllOver300Items(benchmark::State& state) { MergeAllOver(state, 300); }
// Baseline: merge-all over 30 items.
void BM_MergeAllOver30Items(benchmark::State& state) { MergeAllOver(state, 30); }

}  // namespace

// Gear openings are reported in milliseconds, as a pass spans 22 frames; the slot and merge
// benchmarks, with one frame or one call per pass, use microseconds.
BENCHMARK(BM_GearPopupOver1000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearPopupOver300Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearPopupOver10Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwelveSlotsAfter50ItemEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwelveSlotsAfter1ItemEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllOver300Items)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeAllOver30Items)->Unit(benchmark::kMicrosecond);
