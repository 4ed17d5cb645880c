/*
 * Checks which widget a FlowAnchor takes as its owner, what it answers once that owner is deleted,
 * and how long it keeps a provider alive. The fixture hands one container down from a root widget,
 * and the tests delete widgets or drop subscriptions to see what the anchor still holds.
 */
#include "platform/state/flow_anchor.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "platform/state/consumer_widget.h"
#include "platform/state/test_support.h"

namespace qv::platform::state {
namespace {

using testing_support::nextTurn;
using testing_support::Source;

inline const auto keptProvider = NotifierProvider<Source>("keptProvider");

class FlowAnchorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_unique<QWidget>();
    provideContainer(root.get(), container);
  }

  // Declared before root so that it is destroyed after it: the widgets go while their container
  // still exists.
  Container container;
  std::unique_ptr<QWidget> root;
};

TEST_F(FlowAnchorTest, AFlowHoldsTheMarkedPageNotTheWidgetThatStartedIt) {
  auto* page = new QWidget(root.get());
  markFlowOwner(page);
  // The unmarked widget in between makes the search for an owner climb more than one level.
  auto* rebuilt = new QWidget(new QWidget(page));
  const FlowAnchor anchor(rebuilt);
  EXPECT_EQ(anchor.owner(), page);
  delete rebuilt;
  ASSERT_TRUE(anchor) << "a render deleting the widget leaves the flow its page";
  EXPECT_EQ(&anchor.container(), &container);
  delete page;
  EXPECT_FALSE(anchor);
  EXPECT_THROW(anchor.container(), std::logic_error);
}

TEST_F(FlowAnchorTest, WithoutAPageTheContainersWidgetOwnsTheFlow) {
  EXPECT_EQ(FlowAnchor(new QWidget(new QWidget(root.get()))).owner(), root.get());
  QWidget outside;
  EXPECT_THROW(FlowAnchor{&outside}, std::logic_error);
}

TEST_F(FlowAnchorTest, AKeptControllerOutlivesTheViewsThatListened) {
  std::optional<FlowAnchor> anchor(FlowAnchor(root.get()));
  {
    auto viewListening = container.listen(keptProvider, [](const int*, const int&) {});
    container.read(keptProvider.notifier())->set(5);
    anchor->keepListened(keptProvider);
  }
  // Disposal waits for a later event-loop turn, so exists() proves something only after one; by
  // now the anchor's subscription alone observes the provider.
  nextTurn();
  ASSERT_TRUE(container.exists(keptProvider));
  EXPECT_EQ(container.read(keptProvider), 5);
  {
    const FlowAnchor copy = *anchor;
    anchor.reset();
    nextTurn();
    EXPECT_TRUE(container.exists(keptProvider)) << "copies share what is kept";
  }
  nextTurn();
  EXPECT_FALSE(container.exists(keptProvider)) << "let go with the flow's last copy";
}

}  // namespace
}  // namespace qv::platform::state
