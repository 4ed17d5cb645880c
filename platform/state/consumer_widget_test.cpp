/*
 * Runs a view over three providers and one scope to check when it renders and which subscriptions
 * it holds. The fixture renders the view once by hand, without showing it, so each of its tests
 * starts at a render count of one. Renders after a change are queued, which is why the tests call
 * nextTurn() before they look for one.
 */
#include "platform/state/consumer_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "platform/state/notifier.h"
#include "platform/state/test_support.h"

namespace qv::platform::state {
namespace {

using testing_support::nextTurn;

using testing_support::Source;

inline const auto aProvider = NotifierProvider<Source>("aProvider");
inline const auto bProvider = NotifierProvider<Source>("bProvider");
inline const auto useBProvider = NotifierProvider<Source>("useBProvider");

// Handed down by a shell; equal values do not re-render the views below.
struct TeamScope {
  QString teamId;
  bool operator==(const TeamScope&) const = default;
};

class SumView : public ConsumerWidget {
 public:
  using ConsumerWidget::ConsumerWidget;
  int renders = 0;
  QString text;

 protected:
  void render() override {
    ++renders;
    int total = watch(aProvider);
    // bProvider is watched only while useBProvider is non-zero, so setting that to 0 makes the
    // next render drop it.
    if (watch(useBProvider)) total += watch(bProvider);
    text = watchScope<TeamScope>().teamId + ":" + QString::number(total);
  }
};

class ConsumerWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    root = std::make_unique<QWidget>();
    provideContainer(root.get(), container);
    ViewScope<TeamScope>::provide(root.get(), {"t1"});
    view = new SumView(new QWidget(root.get()));
    view->rebuildNow();
  }
  void set(const auto& provider, int value) { container.read(provider.notifier())->set(value); }

  // Declared before root, so it is destroyed after it: the view goes with the widget tree while
  // the container still exists.
  Container container;
  std::unique_ptr<QWidget> root;
  SumView* view = nullptr;
};

TEST_F(ConsumerWidgetTest, RendersOncePerTurnHoweverManyWatchedProvidersChanged) {
  EXPECT_EQ(view->text, "t1:2");
  set(aProvider, 5);
  set(bProvider, 7);
  // Both changes have arrived, but the render they share is still in the queue.
  EXPECT_EQ(view->renders, 1);
  nextTurn();
  EXPECT_EQ(view->renders, 2);
  EXPECT_EQ(view->text, "t1:12");
}

TEST_F(ConsumerWidgetTest, ScopeChangesRenderOnlyWhenTheValueDiffers) {
  ViewScope<TeamScope>::provide(root.get(), {"t1"});
  nextTurn();
  EXPECT_EQ(view->renders, 1);
  ViewScope<TeamScope>::provide(root.get(), {"t2"});
  nextTurn();
  EXPECT_EQ(view->renders, 2);
  EXPECT_EQ(view->text, "t2:2");
}

TEST_F(ConsumerWidgetTest, DropsProvidersNoLongerWatchedAndAllWithTheWidget) {
  set(useBProvider, 0);
  nextTurn();
  // The first turn renders without bProvider and ends its subscription; the disposal this posts
  // gets a turn of its own.
  nextTurn();
  EXPECT_FALSE(container.exists(bProvider));
  set(bProvider, 9);  // read creates it again; the view does not follow it
  nextTurn();
  // One render from SetUp() and one for useBProvider; the change to 9 adds none.
  EXPECT_EQ(view->renders, 2);
  delete view;
  nextTurn();
  EXPECT_FALSE(container.exists(aProvider));
  EXPECT_FALSE(container.exists(useBProvider));
}

TEST(ViewScopeTest, NearestValueWinsAndMissingScopeIsAnError) {
  QWidget root;
  auto* shell = new QWidget(&root);
  auto* leaf = new QLabel(shell);
  ViewScope<TeamScope>::provide(&root, {"outer"});
  ViewScope<TeamScope>::provide(shell, {"inner"});
  EXPECT_EQ(ViewScope<TeamScope>::of(leaf).teamId, "inner");
  EXPECT_EQ(ViewScope<TeamScope>::of(&root).teamId, "outer");
  QWidget orphan;
  EXPECT_EQ(ViewScope<TeamScope>::find(&orphan), nullptr);
  EXPECT_THROW(containerOf(&orphan), std::logic_error);
}

}  // namespace
}  // namespace qv::platform::state
