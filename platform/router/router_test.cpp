/*
 * Drives a Router without any widgets on screen and checks the stacks, locations, error pages and
 * signals that come out of its navigations. One fixture holds a small route table whose redirects
 * read the signedIn flag afresh on each run, so a test switches the flag and navigates or
 * refreshes to see the effect. Except for /slow, the redirects finish without waiting, and the
 * tests therefore assert right after go() or push(). Those that ask for /slow have to run the
 * event loop before its outcome can show.
 */
#include "platform/router/router.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>
#include <chrono>

#include "platform/router/empty_route.h"
#include "platform/router/router_error.h"

namespace qv::platform::router {
namespace {

using namespace std::chrono_literals;
using Answer = async::Task<std::optional<QString>>;

// Lets a plain function serve as a route redirect by wrapping it in a coroutine that never waits.
// The rule lives in the closure, not in the coroutine's frame, so the stored redirect has to
// outlive a running call.
Route redirecting(Route route, std::function<std::optional<QString>(const RouteState&)> rule) {
  route.redirect = [rule = std::move(rule)](const RouteState& state) -> Answer { co_return rule(state); };
  return route;
}

// A small app: sign-in pages, a team list, a team shell with three tabs, and
// routes that redirect in chains.
class RouterTest : public ::testing::Test {
 protected:
  RouterTest() : router(makeConfig()) {
    router.addPageObserver([this](const RouteState& state) { observed << state.location; });
  }

  RouterConfig makeConfig() {
    RouterConfig config;
    config.routes.push_back(redirecting(Route{.path = "/"}, [](const RouteState&) { return "/login"; }));
    // The child path is relative, so /login/forgot-password matches both routes and go() builds
    // two pages, with /login underneath.
    config.routes.push_back(emptyRoute("/login", "login", {emptyRoute("forgot-password", "forgot-password")}));
    config.routes.push_back(emptyRoute("/welcome", "welcome"));
    config.routes.push_back(emptyRoute("/teams", "teams"));
    // This path also fits /teams/:teamId further down, with "create" as the team; the tests rely
    // on the literal route being chosen.
    config.routes.push_back(emptyRoute("/teams/create", "create-team"));
    config.routes.push_back(emptyRoute("/teams/:teamId/invite", "invite"));
    config.routes.push_back(
        redirecting(emptyRoute("/teams/:teamId/schedule/create", "create-event"), [](const RouteState& s) {
          // The type has to match exactly: QString("s1") lets the page open, while a bare string
          // literal would be held as const char* and sent back to the schedule like a missing
          // extra.
          return s.extra.type() == typeid(QString) ? std::nullopt
                                                   : std::optional("/teams/" + s.pathParameter("teamId") + "/schedule");
        }));
    // Branch paths are relative to /teams/:teamId. The indices used by the tests follow this
    // order: 0 roster, 1 schedule, 2 chat.
    Route shell{.shellBuilder = [](const RouteState&, ShellNavigation&) { return std::make_unique<QWidget>(); },
                .branches = {{{emptyRoute("roster", "roster", {emptyRoute(":uid", "player")})}},
                             {{emptyRoute("schedule", "schedule")}},
                             {{emptyRoute("chat", "chat")}}}};
    // Only a location that ends at this route is sent on: /teams/t1 equals its matched part and
    // becomes /teams/t1/roster. For /teams/t1/chat the matched part is still /teams/t1, so the
    // paths differ and the page stays. Without the comparison every tab would be redirected to the
    // roster.
    config.routes.push_back(redirecting(Route{.path = "/teams/:teamId", .routes = {shell}}, [](const RouteState& s) {
      return s.path == s.matchedLocation ? std::optional(s.matchedLocation + "/roster") : std::nullopt;
    }));
    // Gives a chain of a chosen length: /hop/2 goes to /hop/1, then to /hop/0, which stays, so the
    // number is the count of redirects.
    config.routes.push_back(redirecting(emptyRoute("/hop/:left"), [](const RouteState& s) {
      const int left = s.pathParameter("left").toInt();
      return left > 0 ? std::optional("/hop/" + QString::number(left - 1)) : std::nullopt;
    }));
    // Matches, but has no builder and its redirect declines, which leaves nothing to show and
    // leads to the noPage error.
    config.routes.push_back(redirecting(Route{.path = "/bare"}, [](const RouteState&) { return std::nullopt; }));
    // The redirect captures the fixture, not the router, so the flag it reads stays valid when a
    // test destroys a router of its own. After its delay /slow falls through to the end and,
    // having no route, finishes as notFound.
    config.redirect = [this](const RouteState& state) -> Answer {
      if (state.path == "/slow") co_await async::delay(30ms);
      if (state.path == "/broken") throw std::runtime_error("no user document");
      if (state.path == "/ping") co_return "/pong";
      if (state.path == "/pong") co_return "/ping";
      const bool landing = state.path == "/login" || state.path == "/welcome";
      // The two rules cannot chase each other: signed in, /login leads to /teams, which stays;
      // signed out, /teams leads to /welcome, which stays. The landing test compares whole paths,
      // so /login/forgot-password remains open to a signed-in user.
      if (signedIn && landing) co_return "/teams";
      if (!signedIn && state.path.startsWith("/teams")) co_return "/welcome";
      co_return std::nullopt;
    };
    return config;
  }

  const PageEntry& top() const { return router.stack().back(); }
  // Needs a shell on top of the stack and an existing branch, since neither is checked here.
  QStringList branchLocations(int branch) const {
    QStringList locations;
    for (const PageEntry& entry : top().branches[branch]) locations << entry.state.location;
    return locations;
  }

  // The flag and the list come before the router so that they exist when it is built and are still
  // there while it is destroyed; its callbacks use both.
  bool signedIn = true;
  QStringList observed;
  Router router;
};

TEST_F(RouterTest, StartsAtTheRootAndFollowsRedirectsAndTheRefreshSignal) {
  signedIn = false;
  QSignalSpy changes(&router, &Router::locationChanged);
  router.start();
  EXPECT_EQ(router.location(), "/login");
  EXPECT_EQ(router.routeName(), "login");
  EXPECT_EQ(changes.count(), 1);

  // Still signed out, /login resolves to itself, so neither a signal nor a newly observed page may
  // follow.
  router.refresh();
  EXPECT_EQ(changes.count(), 1);
  signedIn = true;
  router.refresh();
  EXPECT_EQ(router.location(), "/teams");
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(observed, QStringList({"/login", "/teams"}));
}

TEST_F(RouterTest, RouteRedirectsRunAfterTheTopLevelOne) {
  router.go("/teams/t1/schedule/create");
  EXPECT_EQ(router.location(), "/teams/t1/schedule");
  router.go("/teams/t1/schedule/create", QString("s1"));
  EXPECT_EQ(router.location(), "/teams/t1/schedule/create");
  EXPECT_EQ(std::any_cast<QString>(router.currentState().extra), "s1");
  EXPECT_EQ(router.pathParameters(), (QMap<QString, QString>{{"teamId", "t1"}}));

  // The extra would satisfy the route's own redirect, so ending on /welcome shows that the
  // top-level one decided first.
  signedIn = false;
  router.go("/teams/t1/schedule/create", QString("s1"));
  EXPECT_EQ(router.location(), "/welcome");
}

TEST_F(RouterTest, StopsAtTheRedirectLimit) {
  // With the default limit of 5, five redirects in a row still arrive at /hop/0. Starting from 6
  // needs a sixth, which ends on an error page that makes up the whole stack.
  router.go("/hop/5");
  EXPECT_EQ(router.location(), "/hop/0");
  router.go("/hop/6");
  ASSERT_EQ(router.stack().size(), 1u);
  EXPECT_EQ(top().kind, PageEntry::Kind::error);
  EXPECT_EQ(top().errorCode, RouterErrorCode::redirectLoop);
  router.go("/ping");
  EXPECT_EQ(top().errorCode, RouterErrorCode::redirectLoop);
  EXPECT_TRUE(top().errorMessage.startsWith("Too many redirects: /ping -> /pong -> /ping"));
}

TEST_F(RouterTest, UnknownLocationsAndFailingRedirectsEndOnAnErrorPage) {
  const std::vector<std::pair<QString, RouterErrorCode>> cases{
      {"/nowhere?x=1", RouterErrorCode::notFound},
      {"relative", RouterErrorCode::notFound},
      {"/bare", RouterErrorCode::noPage},
      {"/broken", RouterErrorCode::redirectFailed},
  };
  // An exception thrown inside a redirect must not escape go(); it becomes an error page like the
  // other cases. The location asked for is kept as given, including the query.
  for (const auto& [location, code] : cases) {
    router.go(location);
    ASSERT_EQ(router.stack().size(), 1u);
    EXPECT_EQ(top().kind, PageEntry::Kind::error) << location.toStdString();
    EXPECT_EQ(top().errorCode, code) << location.toStdString();
    EXPECT_EQ(router.location(), location);
  }
  // Error pages are not reported to observers.
  EXPECT_TRUE(observed.isEmpty());

  // The top-level redirect runs for unmatched locations too.
  signedIn = false;
  router.go("/teams/t1/no/such/page");
  EXPECT_EQ(router.location(), "/welcome");
}

TEST_F(RouterTest, GoPushReplaceAndPop) {
  router.go("/login/forgot-password");
  ASSERT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.routeName(), "forgot-password");
  // Popping runs no redirects: the user is signed in, and going to /login would have led to
  // /teams, yet the page underneath simply appears. The last page cannot be popped.
  EXPECT_TRUE(router.pop());
  EXPECT_EQ(router.location(), "/login");
  EXPECT_FALSE(router.canPop());
  EXPECT_FALSE(router.pop());

  router.go("/teams");
  router.pushNamed("create-team", {}, {{"from", "a b"}});
  // The query value is percent-encoded in the location and decoded again when read, so "a b"
  // survives the round trip.
  EXPECT_EQ(router.location(), "/teams/create?from=a%20b");
  EXPECT_EQ(router.currentState().queryParameter("from"), "a b");
  router.replace("/teams/t1/invite");
  EXPECT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.routeName(), "invite");
  // The same location may be on the stack twice. Distinct page keys are what tell the two pages
  // apart.
  router.push("/teams/t1/invite");
  EXPECT_NE(router.stack()[1].state.pageKey, router.stack()[2].state.pageKey);
  EXPECT_TRUE(router.pop());
  EXPECT_TRUE(router.pop());
  EXPECT_EQ(router.location(), "/teams");
  EXPECT_FALSE(router.canPop());
}

TEST_F(RouterTest, ShellBranchesKeepTheirOwnStacks) {
  router.go("/teams/t1");
  EXPECT_EQ(router.location(), "/teams/t1/roster");
  // The shell counts as one entry of the root stack; its pages are kept in the branches, so
  // pushing a player later lengthens branch 0 only.
  ASSERT_EQ(router.stack().size(), 1u);
  const quint64 shellId = top().id;
  router.push("/teams/t1/roster/u1");
  EXPECT_EQ(branchLocations(0), QStringList({"/teams/t1/roster", "/teams/t1/roster/u1"}));
  EXPECT_EQ(router.routeName(), "player");

  // On its first visit a branch opens its first route with the team of the shell, here t1. Coming
  // back to branch 0 finds the pushed player still on top.
  ASSERT_TRUE(router.goBranch(1));
  EXPECT_EQ(router.location(), "/teams/t1/schedule");
  EXPECT_EQ(top().currentBranch, 1);
  ASSERT_TRUE(router.goBranch(0));
  EXPECT_EQ(router.location(), "/teams/t1/roster/u1");
  EXPECT_EQ(branchLocations(1), QStringList({"/teams/t1/schedule"}));
  EXPECT_FALSE(router.goBranch(3));

  // A page outside the shell covers it; popping it shows the shell as it was.
  router.push("/teams/t1/invite");
  EXPECT_EQ(router.stack().size(), 2u);
  router.pop();
  EXPECT_EQ(router.location(), "/teams/t1/roster/u1");
  router.pop();
  EXPECT_EQ(router.location(), "/teams/t1/roster");
  // Only the shown branch counts for going back: branch 1 still holds its schedule page, but the
  // roster is the last page of branch 0.
  EXPECT_FALSE(router.canPop());

  // Another team in the same shell: the shell stays, other tabs keep theirs.
  router.go("/teams/t2/chat");
  EXPECT_EQ(top().id, shellId);
  EXPECT_EQ(top().state.pathParameter("teamId"), "t2");
  EXPECT_EQ(branchLocations(0), QStringList({"/teams/t1/roster"}));
  EXPECT_EQ(branchLocations(2), QStringList({"/teams/t2/chat"}));
}

TEST_F(RouterTest, ObserverSeesEveryNewPageWithItsFullLocation) {
  router.go("/teams/t1/chat?transition=fade");
  router.refresh();
  router.go("/teams/t1/chat?transition=fade");
  router.go("/login/forgot-password?redirect=%2Fteams");
  router.goBranch(0);
  // Refreshing or repeating the chat location adds no page. The login location adds two, and the
  // lower one is reported without the query. The final goBranch() finds no shell and adds nothing.
  EXPECT_EQ(observed,
            QStringList({"/teams/t1/chat?transition=fade", "/login", "/login/forgot-password?redirect=%2Fteams"}));
  EXPECT_EQ(router.currentState().queryParameter("redirect"), "/teams");
}

TEST_F(RouterTest, NewestNavigationWinsOverASlowRedirect) {
  QSignalSpy changes(&router, &Router::locationChanged);
  router.go("/slow");
  router.go("/teams");
  EXPECT_EQ(router.location(), "/teams");
  // Waiting 60 ms lets the 30 ms redirect of /slow finish, so the single change counted proves
  // that its late result was dropped.
  async::waitFor(async::delay(60ms));
  EXPECT_EQ(router.location(), "/teams");
  EXPECT_EQ(changes.count(), 1);

  // A refresh while a navigation waits re-runs that navigation.
  router.go("/slow");
  // The refresh picks up the waiting /slow, not the shown /teams, and its redirect waits anew.
  // Until that settles the old page stays current.
  router.refresh();
  EXPECT_EQ(router.location(), "/teams");
  ASSERT_TRUE(changes.wait(1000));
  EXPECT_EQ(router.stack().back().errorCode, RouterErrorCode::notFound);
  EXPECT_EQ(router.location(), "/slow");
}

TEST_F(RouterTest, ARouterGoneWhileARedirectWaitsIsLeftAlone) {
  auto other = std::make_unique<Router>(makeConfig());
  QSignalSpy changes(other.get(), &Router::locationChanged);
  other->go("/slow");
  // The router goes away while its redirect is suspended. The wait that follows lets the coroutine
  // resume, which must not reach the destroyed object.
  other.reset();
  async::waitFor(async::delay(60ms));
  EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace qv::platform::router
