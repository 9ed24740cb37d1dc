/*
 * Lays out the remaining steps of a chain offer on a zigzag grid and moves them up as steps are
 * bought. OnBeforeAppear attaches to the chain's meta entity and lists the steps after
 * lastPurchasedIndex; a later change of the chain starts UpdateAnimation, which shrinks the bought
 * cards, appends new ones, slides all into place and opens the head. A card's cell follows from
 * its index in the list, so list order must stay chain order. The chain is resolved through its
 * handle at each use, as it may vanish while the popup is up.
 */
#include "screens/shop/ChainOffersPopup.h"

#include <algorithm>
#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/shop/chain_offers/ChainOfferVisualData.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/shop/ChainOfferElementController.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UILayerColumns.h"
#include "ui/utils/TimeHelper.h"

template class UIFrame<ChainOffersPopupProperties>;
template class UIPopup<ChainOffersPopupProperties>;

namespace {

constexpr int kChainTimeParts = 3;
constexpr int kRefreshFrames = 60;
constexpr float kRemoveSeconds = 0.3f;

// Gives Title() something lasting to return by reference when no visual data is loaded.
const std::string kNoSprite;

ChainOfferElementController* ControllerOf(const ListController::ListElementHandle& row) {
  engine::GameObject* go = row.SceneObject();
  return go != nullptr ? go->GetComponent<ChainOfferElementController>() : nullptr;
}

// Scaling is applied to this child and not to the row: UpdateAnimation shrinks it to zero, and
// AddElement sets it back to full size.
engine::GameObject* FirstChild(engine::GameObject* go) {
  return go != nullptr && go->childCount() > 0 ? go->GetChild(0) : nullptr;
}

}  // namespace

const engine::FieldTable<ChainOffersPopup>& ChainOffersPopup::Fields() {
  using T = ChainOffersPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<ChainOffersPopupProperties>::Fields())
          .Field("listController", &T::listController)
          .Field("content", &T::content)
          .Property("elements.column", &T::ColumnColumn, &T::SetColumnColumn)
          .Property("elements.element", &T::TemplateColumn, &T::SetTemplateColumn)
          .Field("ySize", &T::ySize)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Property<const std::string&>("Title", &T::Title)
          .Property("BackgroundColor1", &T::BackgroundColor1)
          .Property("BackgroundColor2", &T::BackgroundColor2);
  return table;
}

ChainOffersPopup::~ChainOffersPopup() { DropListener(); }

std::vector<int32_t> ChainOffersPopup::ColumnColumn() const { return ui_columns::Get(elements, &ElementData::column); }

void ChainOffersPopup::SetColumnColumn(std::vector<int32_t> column) {
  ui_columns::Set(elements, &ElementData::column, std::move(column));
}

std::vector<engine::TemplateRef> ChainOffersPopup::TemplateColumn() const {
  std::vector<engine::TemplateRef> column;
  // A row without a template still yields an entry, with an empty path, so the column keeps the
  // same length and order as elements.
  for (const ElementData& row : elements) column.push_back({row.element ? row.element->path() : std::string()});
  return column;
}

void ChainOffersPopup::SetTemplateColumn(std::vector<engine::TemplateRef> column) {
  std::vector<ObjectTemplateRef> loaded;
  // One template is loaded per reference, in order, so entry i belongs to row i when the column is
  // written back.
  for (const engine::TemplateRef& ref : column) loaded.push_back(ObjectTemplate::Load(ref.path));
  ui_columns::Set(elements, &ElementData::element, std::move(loaded));
}

// Shows the first chain found that has a unique id and stops; with none, nothing opens. The id is
// copied, so the popup finds the entity again for itself.
void ChainOffersPopup::Open() {
  for (MetaEntity* chain :
       Contexts::sharedInstance().meta().GetGroup(MetaMatcher::ChainOffers()).GetEntities<MetaEntity>()) {
    if (!chain->hasUniqueId()) continue;
    const std::string id = chain->uniqueId().id;
    UIViews::Popup::ChainOffers.Show([id](ChainOffersPopupProperties& properties) { properties.id = id; });
    return;
  }
}

const std::string& ChainOffersPopup::Title() const { return visualData_ ? visualData_->titleSprite : kNoSprite; }

engine::Color ChainOffersPopup::BackgroundColor1() const {
  return visualData_ ? visualData_->backgroundColor1 : engine::Color{};
}

engine::Color ChainOffersPopup::BackgroundColor2() const {
  return visualData_ ? visualData_->backgroundColor2 : engine::Color{};
}

// Null covers both an entity that is gone and one that has lost its chain component, so callers
// may read chainOffers() after a single test.
MetaEntity* ChainOffersPopup::Chain() const {
  MetaEntity* chain = metaEntity_.Get();
  return chain != nullptr && chain->hasChainOffers() ? chain : nullptr;
}

// The config is found under the same unique id as the meta entity. The result points into that
// config and is null when any link is missing.
const std::vector<std::string>* ChainOffersPopup::Steps() const {
  MetaEntity* chain = Chain();
  ConfigEntity* config = nullptr;
  if (chain == nullptr || !chain->hasUniqueId() || !ConfigManager::TryGetConfig(chain->uniqueId().id, config) ||
      !config->hasChainOffersConfig())
    return nullptr;
  return &config->chainOffersConfig().shopProductIds;
}

// Looks up the column count by the chain's type and column index: with columns 2, 3 and index 1
// the grid is 3 wide. Anything missing or out of range gives 1, and so does a configured zero,
// because Cell divides by this value.
int32_t ChainOffersPopup::XSize() const {
  MetaEntity* chain = Chain();
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (chain == nullptr || !config.hasChainOfferData()) return 1;
  const auto found = config.chainOfferData().offers.find(chain->chainOffers().type);
  if (found == config.chainOfferData().offers.end()) return 1;
  const std::vector<int32_t>& columns = found->second.columns;
  const int32_t index = chain->chainOffers().columnIndex;
  if (index < 0 || static_cast<size_t>(index) >= columns.size()) return 1;
  return std::max(1, columns[static_cast<size_t>(index)]);
}

// Odd rows run backwards, so consecutive cells always touch and one arrow can join them. With
// three columns, index 2 is (2, 0), index 3 is (2, 1) right below it, and index 5 is (0, 1).
engine::Vec2Int ChainOffersPopup::Cell(int32_t gridIndex, int32_t xSize) {
  const int32_t y = gridIndex / xSize;
  const int32_t x = gridIndex % xSize;
  return {y % 2 == 1 ? xSize - 1 - x : x, y};
}

// Rows go downwards, hence the negative y. In a content area of 600 by 400 with three columns and
// ySize 2, index 3 lies in cell (2, 1) and lands at (400, -200).
engine::Vec2 ChainOffersPopup::CellPosition(int32_t gridIndex) const {
  const int32_t xSize = XSize();
  const engine::Vec2Int cell = Cell(gridIndex, xSize);
  const engine::Rect area = content ? content->rect() : engine::Rect{};
  return {static_cast<float>(cell.x) / static_cast<float>(xSize) * area.width,
          -static_cast<float>(cell.y) / static_cast<float>(std::max(1, ySize)) * area.height};
}

// Rows without a controller stay in the result as null, so an index here is also the grid index.
// Callers must test each entry.
std::vector<ChainOfferElementController*> ChainOffersPopup::Rows() const {
  std::vector<ChainOfferElementController*> rows;
  if (!listController) return rows;
  for (size_t i = 0; i < listController->Length(); ++i) rows.push_back(ControllerOf(listController->Item(i)));
  return rows;
}

void ChainOffersPopup::OnBeforeAppear() {
  // Lets go of the chain from an earlier showing before the handle is overwritten; afterwards that
  // listener could no longer be removed.
  DropListener();
  MetaEntity* chain = properties
                          ? ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), properties->id)
                          : nullptr;
  metaEntity_ = entities::EntityHandle<MetaEntity>(chain != nullptr && chain->hasChainOffers() ? chain : nullptr);
  if (MetaEntity* live = Chain()) {
    live->AddChainOffersListener(static_cast<IChainOffersListener*>(this));
  }
  if (listController) listController->ClearList();
  // An animation cut short by closing may have left the flag set, and OnChainOffers would then
  // ignore every later change.
  animating_ = false;

  // Reset first, so a chain with no valid visual index falls back to the defaults and not to the
  // previous chain's look.
  visualData_.reset();
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (MetaEntity* live = Chain(); live != nullptr && config.hasChainOfferData()) {
    const ChainOffersComponent& state = live->chainOffers();
    const auto found = config.chainOfferData().offers.find(state.type);
    if (found != config.chainOfferData().offers.end() && state.visualIndex >= 0 &&
        static_cast<size_t>(state.visualIndex) < found->second.visuals.size())
      visualData_ = ChainOfferVisualData::Load(found->second.visuals[static_cast<size_t>(state.visualIndex)]);
  }

  const std::vector<std::string>* steps = Steps();
  if (MetaEntity* live = Chain(); live != nullptr && steps != nullptr) {
    const int32_t bought = live->chainOffers().lastPurchasedIndex;
    // The smaller of the steps left and the cells available. With 10 steps, index 2 bought last
    // and a 3 by 2 grid, that is min(7, 6) = 6 cards, for chain indices 3 to 8. A finished chain
    // gives 0 and the list stays empty.
    const int32_t count = std::min(static_cast<int32_t>(steps->size()) - bought - 1, XSize() * std::max(1, ySize));
    for (int32_t g = 0; g < count; ++g) AddElement(g, bought + 1 + g, g == count - 1);
  }
  UpdateRemainingTime();
  for (const char* name : {"Title", "BackgroundColor1", "BackgroundColor2"}) OnPropertyChanged(name);
}

void ChainOffersPopup::AddElement(int32_t gridIndex, int32_t chainIndex, bool isLast) {
  if (!listController) return;
  const int32_t xSize = XSize();
  const auto found =
      std::ranges::find_if(elements, [xSize](const ElementData& row) { return row.column == xSize && row.element; });
  if (found == elements.end()) return;
  MetaEntity* chain = Chain();
  const std::string chainId = chain != nullptr && chain->hasUniqueId() ? chain->uniqueId().id : std::string();
  const engine::Vec2 position = CellPosition(gridIndex);
  const engine::Vec2 next = CellPosition(gridIndex + 1);
  listController->AddElementWithResource(found->element)
      .OnCreate([&](engine::GameObject* go) {
        if (go == nullptr) return;
        if (ui::RectTransform* rect = ui::RectTransform::Of(*go)) rect->SetAnchoredPosition(position);
        if (engine::GameObject* card = FirstChild(go)) card->SetLocalScale(engine::Vec3::One());
        if (auto* step = go->GetComponent<ChainOfferElementController>()) {
          // Must precede UpdateArrow, because Initialize switches all arrows off.
          step->Initialize(chainId, chainIndex);
          step->UpdateArrow(position, next, gridIndex, isLast);
        }
      })
      .OnDestroy([](engine::GameObject* go) {
        if (auto* step = go != nullptr ? go->GetComponent<ChainOfferElementController>() : nullptr) step->Destroy();
      });
}

void ChainOffersPopup::OnChainOffers(MetaEntity*, const std::string&, int32_t, DateTime, DateTime, int32_t, int32_t) {
  // While inactive there is nothing to animate, as OnBeforeAppear rebuilds the list. During an
  // animation a second run would remove and move the same rows.
  if (!IsActive() || animating_) return;
  StartRoutine(UpdateAnimation());
}

engine::Routine ChainOffersPopup::UpdateAnimation() {
  animating_ = true;
  // The popup can be destroyed during any wait below. This reference is tested after each one
  // before a member is touched.
  engine::Ref<ChainOffersPopup> self(this);
  MetaEntity* chain = Chain();
  const int32_t bought = chain != nullptr ? chain->chainOffers().lastPurchasedIndex : -1;
  bool removed = false;
  if (listController) {
    // Runs backwards, so removing a row leaves the indices still to be visited unchanged. Each
    // bought card finishes shrinking before the next one starts.
    for (size_t i = listController->Length(); i-- > 0;) {
      ListController::ListElementHandle& row = listController->Item(i);
      ChainOfferElementController* step = ControllerOf(row);
      if (step == nullptr || step->Index() > bought) continue;
      if (engine::GameObject* card = FirstChild(row.SceneObject())) {
        const tween::Tween shrink = tween::Scale(card, {0, 0, 1}, kRemoveSeconds);
        co_await shrink.WaitForCompletion();
      }
      if (!self || !listController) co_return;
      // The list may have moved while the row shrank.
      for (size_t j = 0; j < listController->Length(); ++j)
        if (&listController->Item(j) == &row) {
          listController->RemoveElement(row);
          break;
        }
      removed = true;
    }
  }
  // The chain changed without a listed step being bought, so the cards stay where they are and the
  // flag is released for the next change.
  if (!removed || !listController) {
    animating_ = false;
    co_return;
  }
  const int32_t cells = XSize() * std::max(1, ySize);
  const auto remaining = static_cast<int32_t>(listController->Length());
  const std::vector<std::string>* steps = Steps();
  const int32_t stepCount = steps != nullptr ? static_cast<int32_t>(steps->size()) : 0;
  // New cards are limited by the steps not yet listed and by the free cells. With 10 steps, six
  // cells, index 3 just bought and five cards left, min(10 - 1 - 5 - 3, 6 - 5) = 1 card is added,
  // for chain index 9. Near the chain's end the result is zero or less and the loop adds nothing.
  const int32_t added = std::min(stepCount - 1 - remaining - bought, cells - remaining);
  // New cards start at grid index cells and beyond, just below the visible rows, and slide up from
  // there. They are added as last, so no arrow shows until the move is over.
  for (int32_t k = 0; k < added; ++k) AddElement(k + cells, remaining + k + bought + 1, true);

  tween::Sequence sequence = tween::NewSequence();
  const std::vector<ChainOfferElementController*> rows = Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto g = static_cast<int32_t>(r);
    // Only a card reaching the grid's final cell fades in; when fewer cards remain than cells, the
    // others merely slide.
    if (rows[r] != nullptr) rows[r]->MoveTo(CellPosition(g), g, g >= cells - 1, sequence);
  }
  co_await sequence.WaitForCompletion();
  if (!self) co_return;
  // Fetched again, since the pointers collected before the wait may belong to cards that are gone.
  const std::vector<ChainOfferElementController*> moved = Rows();
  for (size_t r = 0; r < moved.size(); ++r) {
    const auto g = static_cast<int32_t>(r);
    // The lock is decided anew here, so the card that has moved to index 0 can be bought only
    // after the slide has ended.
    if (moved[r] != nullptr) moved[r]->UpdateArrow(CellPosition(g), CellPosition(g + 1), g, r + 1 == moved.size());
  }
  animating_ = false;
  // No cards left means the last step has been bought.
  if (moved.empty()) Close();
}

void ChainOffersPopup::UpdateRemainingTime() {
  MetaEntity* chain = Chain();
  // With the chain gone, the last text stays up.
  if (chain == nullptr) return;
  remainingTime_ = TimeHelper::FormatTimeChars(chain->chainOffers().endDate.SecondsSince(ShopExtensions::UtcNow()),
                                               true, kChainTimeParts);
  OnPropertyChanged("RemainingTime");
}

void ChainOffersPopup::Update() {
  // Counts frames, not time: about once a second at 60 frames per second, less often when the game
  // runs slower.
  if (engine::GetTime().frameCount % kRefreshFrames == 0) UpdateRemainingTime();
}

void ChainOffersPopup::OnAfterDisappear() { DropListener(); }

// Called on appearing, on disappearing and from the destructor. Resetting the handle makes
// repeated calls harmless, and the component test covers a chain that has already lost its
// listeners.
void ChainOffersPopup::DropListener() {
  MetaEntity* chain = metaEntity_.Get();
  if (chain != nullptr && chain->hasChainOffersListener())
    chain->RemoveChainOffersListener(static_cast<IChainOffersListener*>(this));
  metaEntity_.Reset();
}
