/*
 * Drives a PopupQueue against the real popup layer and checks that it keeps one of its popups open
 * at a time. A push to an idle queue shows at once; later pushes wait until the queue's current
 * popup closes. The tests read the layer's stack for what is open, and the queue's current id and
 * pending count for its own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "screens/popups/GenericPopup.h"
#include "ui/popups/PopupQueue.h"

namespace {

class PopupQueueTest : public ScreensTest {
 protected:
  // Settling after the hide lets the close finish and the queue show its next popup before the
  // caller checks.
  void Close(const std::string& id) {
    control->HidePopup(id);
    Settle();
  }
  // Lists the ids in stack order, so comparing the whole vector also proves that no other popup is
  // open.
  std::vector<std::string> Open() const {
    std::vector<std::string> ids;
    for (const PopupQueueItem& item : layer->Stack()) ids.push_back(item.popup->ID());
    return ids;
  }
};

TEST_F(PopupQueueTest, ShowsOnePopupAtATimeInPushOrder) {
  PopupQueue queue;
  queue.Push("energy_popup", nullptr);
  EXPECT_EQ(Open(), std::vector<std::string>{"energy_popup"}) << "an idle queue shows at once";
  queue.Push("radio_station_popup", nullptr);
  // The setup function receives the popup's own properties; the cast holds because generic_popup
  // uses GenericPopupProperties.
  queue.Push("generic_popup", [](PropertiesPtr p) {
    std::static_pointer_cast<GenericPopupProperties>(p)->title = "Third";
    return p;
  });
  Settle();
  EXPECT_EQ(Open(), std::vector<std::string>{"energy_popup"});

  // Closing a popup the queue did not show changes nothing.
  control->ShowPopup("confirmation_popup", nullptr);
  Settle();
  Close("confirmation_popup");
  EXPECT_EQ(Open(), std::vector<std::string>{"energy_popup"});

  Close("energy_popup");
  EXPECT_EQ(Open(), std::vector<std::string>{"radio_station_popup"});
  Close("radio_station_popup");
  EXPECT_EQ(Open(), std::vector<std::string>{"generic_popup"});
  EXPECT_EQ(Frame<GenericPopup>("generic_popup")->CurrentProperties()->title, "Third");
  Close("generic_popup");
  EXPECT_TRUE(Open().empty());
  EXPECT_TRUE(queue.currentPopupId().empty());
}

TEST_F(PopupQueueTest, AnIdThatOpensNothingIsSkippedWithAWarning) {
  PopupQueue queue;
  queue.Push("energy_popup", nullptr);
  queue.Push("no_such_popup", nullptr);
  queue.Push("radio_station_popup", nullptr);
  Settle();
  Close("energy_popup");
  EXPECT_TRUE(log.Contains("The popup queue skips 'no_such_popup': no popup has that id"));
  EXPECT_EQ(Open(), std::vector<std::string>{"radio_station_popup"});
  // Both the skipped id and the one shown after it have left the waiting list.
  EXPECT_EQ(queue.pendingCount(), 0u);

  // Alone, it leaves the queue idle, ready for the next push.
  Close("radio_station_popup");
  queue.Push("no_such_popup", nullptr);
  // An id that fails must not stay current, or the next push would wait for a close that never
  // comes.
  EXPECT_TRUE(queue.currentPopupId().empty());
  queue.Push("energy_popup", nullptr);
  EXPECT_EQ(Open(), std::vector<std::string>{"energy_popup"});
}

}  // namespace
