/*
 * Runs a Router and a RouterView together and checks which page widgets are shown, kept and
 * deleted. Pages are labels named after their route, so current() tells which route is on top.
 * Navigation goes through the router and the view follows by signal, which lets most tests assert
 * at once. Removed pages are deleted later, so tests hold them in QPointers and run the pending
 * deletes before expecting null.
 */
#include "platform/router/router_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/router/router.h"
#include "platform/router/shell_navigation.h"

namespace qv::platform::router {
namespace {

using namespace std::chrono_literals;

// The transition query parameter becomes the page's transition kind, so a test picks one through
// the location. Without it the kind is empty and the view's default applies.
PageBuilder labelPage(bool opaque = true) {
  return [opaque](const RouteState& state) {
    auto label = std::make_unique<QLabel>(state.location);
    label->setObjectName(state.name);
    return Page{std::move(label), opaque, state.queryParameter("transition").value_or(QString())};
  };
}

Route labelRoute(QString path, QString name, bool opaque = true) {
  return Route{.path = std::move(path), .name = std::move(name), .builder = labelPage(opaque)};
}

// Carries out pending deleteLater() calls at once, since a test body does not return to an event
// loop that would do it.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class RouterViewTest : public ::testing::Test {
 protected:
  RouterViewTest() : router(makeConfig()), view(router) {
    view.resize(400, 300);
    view.show();
  }

  RouterConfig makeConfig() {
    RouterConfig config;
    config.routes.push_back(Route{
        .path = "/", .redirect = [](const RouteState&) -> async::Task<std::optional<QString>> { co_return "/teams"; }});
    config.routes.push_back(labelRoute("/teams", "teams"));
    config.routes.push_back(labelRoute("/teams/create", "create-team"));
    // The only page here that is not opaque, used to see whether the page beneath stays visible.
    config.routes.push_back(labelRoute("/teams/:teamId/invite", "invite", false));
    config.routes.push_back(Route{.path = "/explode", .builder = [](const RouteState&) -> Page {
                                    throw std::runtime_error("no season loaded");
                                  }});
    // Navigates before it has returned its own page, so the router's stack changes while the view
    // is still building the previous one.
    config.routes.push_back(Route{.path = "/bounce", .name = "bounce", .builder = [this](const RouteState& state) {
                                    router.go("/teams");
                                    return labelPage()(state);
                                  }});
    Route shell{
        .shellBuilder =
            [this](const RouteState&, ShellNavigation& navigation) {
              ++shellBuilds;
              // The parameter hides the member of the same name, hence this->. The pointer is good
              // only as long as the shell's frame, which becomes the parent of the navigation
              // widget through the layout.
              this->navigation = &navigation;
              auto frame = std::make_unique<QWidget>();
              frame->setObjectName("shell");
              auto* layout = new QVBoxLayout(frame.get());
              layout->addWidget(&navigation);
              return frame;
            },
        .branches = {
            {{Route{
                .path = "roster", .name = "roster", .builder = labelPage(), .routes = {labelRoute(":uid", "player")}}}},
            {{labelRoute("schedule", "schedule")}}}};
    config.routes.push_back(Route{.path = "/teams/:teamId", .routes = {shell}});
    return config;
  }

  QString current() const { return view.currentPage() ? view.currentPage()->objectName() : QString("<none>"); }

  int shellBuilds = 0;
  ShellNavigation* navigation = nullptr;
  // The view holds a reference to the router, so it is declared after it and destroyed before it.
  Router router;
  RouterView view;
};

TEST_F(RouterViewTest, ShowsTheTopPageAndKeepsCoveredPagesBuilt) {
  router.go("/teams");
  QPointer<QWidget> teams = view.currentPage();
  EXPECT_EQ(routerOf(teams), &router);
  router.push("/teams/create");
  QPointer<QWidget> create = view.currentPage();
  EXPECT_EQ(current(), "create-team");
  // A covered page is hidden, not destroyed; the same widget is expected back at the end of the
  // test.
  EXPECT_FALSE(teams->isVisible());

  // A page that is not opaque leaves the one beneath shown.
  router.push("/teams/t1/invite");
  QPointer<QWidget> invite = view.currentPage();
  EXPECT_TRUE(invite->isVisible());
  EXPECT_TRUE(create->isVisible());
  EXPECT_FALSE(teams->isVisible());
  EXPECT_EQ(invite->geometry(), create->geometry());

  router.pop();
  flushDeletes();
  EXPECT_TRUE(invite.isNull());
  EXPECT_EQ(view.currentPage(), create.data());
  // The bottom page already shows /teams and is reused, so going there only removes the page above
  // it.
  router.go("/teams");
  flushDeletes();
  EXPECT_TRUE(create.isNull());
  EXPECT_EQ(view.currentPage(), teams.data());
}

// Sent through the event loop to what a person would reach: the focused
// widget inside the page, or the window when nothing holds the focus.
TEST_F(RouterViewTest, EscapeAltLeftAndTheBackButtonGoBackFromAPushedPage) {
  QWidget window;
  window.resize(400, 300);
  // The view becomes a child of a window that lives on this function's stack. It has to be
  // detached again at the end, or the window's destructor would delete a member of the fixture.
  view.setParent(&window);
  auto* field = new QWidget;
  field->setFocusPolicy(Qt::StrongFocus);
  window.show();
  const auto pushed = [&] {
    router.go("/teams/t1/roster");
    router.push("/teams/t1/roster/u2");
    EXPECT_EQ(current(), "player");
  };
  pushed();
  // The window gets the key and nothing has the focus, so this goes through the view's event
  // filter. The second Escape finds only the roster and must change nothing.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(current(), "roster") << "Escape with no focus";
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(current(), "roster") << "nothing to go back to";

  pushed();
  // From here on the field belongs to the pushed page and goes away with it, so it must not be
  // used after the pop.
  field->setParent(view.currentPage());
  field->show();
  field->setFocus();
  // The focused field does not handle the key, which then climbs from parent to parent until the
  // view's keyPressEvent() takes it.
  QTest::keyClick(field, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(current(), "roster") << "Alt+Left inside the page";

  pushed();
  QTest::mouseClick(view.currentPage(), Qt::BackButton, {}, QPoint(10, 10));
  EXPECT_EQ(current(), "roster") << "the mouse's back button";
  view.setParent(nullptr);
}

TEST_F(RouterViewTest, ShellTabsKeepTheirPagesWhileAnotherIsShown) {
  router.go("/teams/t1/roster");
  ASSERT_NE(navigation, nullptr);
  QSignalSpy tabs(navigation, &ShellNavigation::currentIndexChanged);
  QSignalSpy states(navigation, &ShellNavigation::stateChanged);
  router.push("/teams/t1/roster/u1");
  QPointer<QWidget> player = view.currentPage();
  EXPECT_EQ(current(), "player");
  // A page inside a branch finds its shell, and through it the router.
  EXPECT_EQ(ShellNavigation::of(player), navigation);
  EXPECT_EQ(&navigation->router(), &router);
  EXPECT_EQ(ShellNavigation::of(&view), nullptr);
  // Any page finds its router, in a shell or not; the view itself holds no page.
  EXPECT_EQ(routerOf(player), &router);
  EXPECT_EQ(routerOf(&view), nullptr);

  navigation->goBranch(1);
  EXPECT_EQ(current(), "schedule");
  EXPECT_EQ(navigation->currentIndex(), 1);
  EXPECT_FALSE(player->isVisible());
  navigation->goBranch(0);
  EXPECT_EQ(view.currentPage(), player.data());
  EXPECT_TRUE(player->isVisible());
  // One change for each goBranch() call; the push before them stayed in branch 0 and must not
  // count.
  EXPECT_EQ(tabs.count(), 2);

  // Another team in the same shell updates the state of the existing navigation. The builder is
  // not run again, and the player page in the hidden branch 0 stays alive.
  router.go("/teams/t2/schedule");
  EXPECT_EQ(navigation->state().pathParameter("teamId"), "t2");
  EXPECT_GE(states.count(), 1);
  EXPECT_EQ(shellBuilds, 1);
  EXPECT_FALSE(player.isNull());
}

TEST_F(RouterViewTest, ErrorPagesShowTheLocationAndLeadHome) {
  // The markup in the location must appear literally. A QLabel left to detect the format itself
  // would render it in bold, so the test checks the plain text format as well.
  router.go("/nowhere/<b>x</b>");
  EXPECT_EQ(current(), "router_error_page");
  auto* where = view.currentPage()->findChild<QLabel*>("router_error_location");
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(where->text(), "/nowhere/<b>x</b>");
  EXPECT_EQ(where->textFormat(), Qt::PlainText);
  view.currentPage()->findChild<QPushButton*>("router_error_home_button")->click();
  EXPECT_EQ(router.location(), "/teams");
  EXPECT_EQ(current(), "teams");

  // The builder throws, yet the entry stays on the router's stack; the view shows an error page in
  // its place, and the user can still go back.
  router.push("/explode");
  EXPECT_EQ(current(), "router_error_page");
  EXPECT_TRUE(router.canPop());
}

TEST_F(RouterViewTest, PageNavigatingWhileBuiltIsShownAfterTheChangeUnderWay) {
  router.go("/teams/create");
  // Building the bounce page calls go("/teams") inside showStack(), which only marks the view
  // stale. The pass under way finishes with the bounce page, then a second pass shows /teams, and
  // the flush removes both replaced pages.
  router.push("/bounce");
  EXPECT_EQ(router.location(), "/teams");
  EXPECT_EQ(current(), "teams");
  flushDeletes();
  EXPECT_EQ(view.findChildren<QLabel*>("bounce").size(), 0);
  EXPECT_EQ(view.findChildren<QLabel*>("create-team").size(), 0);
}

TEST_F(RouterViewTest, PagesComeAndGoWithTheTransitionOfTheirKind) {
  // The registered functions refer to this list and stay in the view after the test body ends, so
  // the last transition has to finish before the list goes away.
  std::vector<std::pair<QString, double>> steps;
  const auto recorder = [&steps](QString kind) {
    return [&steps, kind](QWidget&, double progress) { steps.emplace_back(kind, progress); };
  };
  view.setTransition("slide", {0ms, recorder("slide")});
  view.setTransition("fade", {40ms, recorder("fade")});
  view.setDefaultTransition("fade");

  router.go("/teams");
  // The first page appears without a transition, even though a default is set.
  EXPECT_TRUE(steps.empty());
  router.push("/teams/create?transition=slide");
  // A duration of zero gives a single step at the end position, with no event loop needed.
  EXPECT_EQ(steps, (std::vector<std::pair<QString, double>>{{"slide", 1.0}}));

  steps.clear();
  // An unknown kind falls back to the default fade. Its 40 ms need a running event loop, so the
  // test waits until progress has gone from 0.0 to 1.0.
  router.push("/teams/t1/invite?transition=no-such-kind");
  QPointer<QWidget> invite = view.currentPage();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !steps.empty() && steps.back().second == 1.0; }, 5000));
  EXPECT_EQ(steps.front(), std::make_pair(QString("fade"), 0.0));
  EXPECT_EQ(steps.back(), std::make_pair(QString("fade"), 1.0));

  steps.clear();
  router.pop();
  // A popped page lives on while its transition plays backwards to 0.0 and is deleted only
  // afterwards.
  EXPECT_FALSE(invite.isNull());
  EXPECT_TRUE(QTest::qWaitFor([&] { return invite.isNull(); }, 5000));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), std::make_pair(QString("fade"), 0.0));
}

TEST_F(RouterViewTest, APageOnItsWayOutLeavesClicksToThePageItReveals) {
  // Ten seconds is far longer than the test runs, so the popped page is certain to be still on its
  // way out when the click target is looked up.
  view.setTransition("fade", {10s, [](QWidget&, double) {}});
  view.setDefaultTransition("fade");
  router.go("/teams");
  router.push("/teams/create");
  QPointer<QWidget> leaving = view.currentPage();
  router.pop();
  ASSERT_FALSE(leaving.isNull()) << "still playing its way out over the page it reveals";
  ASSERT_TRUE(leaving->isVisible());
  // childAt() skips widgets that are transparent to the mouse. The leaving page lies over the
  // centre, so finding the revealed page there shows that it no longer takes clicks.
  QWidget* hit = view.childAt(view.rect().center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == view.currentPage() || view.currentPage()->isAncestorOf(hit)) << qPrintable(hit->objectName());
}

}  // namespace
}  // namespace qv::platform::router
