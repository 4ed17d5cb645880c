// The app's route table as the router runs it (without the sign-in redirect):
// matching order, the routes' own redirects, screen views and
// transitions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>

#include "app/routes/build_page.h"
#include "app/routes/page_transition_effect.h"
#include "app/routes/page_transitions.h"
#include "app/routes/route_lists.h"
#include "core/composition/client_install.h"
#include "core/theme/theme_scope.h"
#include "features/teams/state/teams_state_fixture.h"
#include "platform/device/app_directories.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::app {
namespace {

using platform::router::Router;

// The views get the harness's container: the team shell reads the team,
// which the signed-in user is a member of.
class AppRoutesTest : public teams::testing::TeamsStateTest {
 protected:
  // The table is built with a default client install. The team and the membership are seeded
  // before any test navigates, since the team pages read them.
  AppRoutesTest() : router({.routes = appRoutes(core::ClientInstall())}) {
    view = new platform::router::RouterView(router, &harness.root());
    view->resize(400, 300);
    harness.root().show();
    const QString uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"name", "Rovers"}});
    seed.member("t1", uid, "player");
  }
  // The view is a child of the harness's root, which outlives the router member; deleting it here
  // takes it down while the router it shows still exists.
  ~AppRoutesTest() override { delete view; }

  void go(const QString& location, std::any extra = {}) {
    router.go(location, std::move(extra));
    harness.settle();
  }

  Router router;
  platform::router::RouterView* view;
};

TEST_F(AppRoutesTest, LocationsReachTheirRoutes) {
  // What is asked for, where the router ends after redirects, and the name of the route reached.
  struct Case {
    const char* asked;
    const char* shown;
    const char* name;
  };
  // Fixed words have to win over parameters: "/teams/create" must not open a team called "create",
  // nor "/messages/new" a conversation called "new". Others check redirects: "/teams/t1", with or
  // without a trailing slash, ends at "/teams/t1/roster", and "/" ends at "/login".
  const Case cases[] = {
      {"/teams/create", "/teams/create", "create-team"},
      {"/teams/t1", "/teams/t1/roster", "roster"},
      {"/teams/t1/", "/teams/t1/roster", "roster"},
      {"/teams/t1/hq", "/teams/t1/hq", "teamHq"},
      {"/teams/t1/settings", "/teams/t1/settings", "team-settings-hub"},
      {"/account/settings", "/account/settings", "settings"},
      {"/messages/new", "/messages/new", "newConversation"},
      {"/messages/c9", "/messages/c9", "dmChat"},
      {"/login/forgot-password", "/login/forgot-password", "forgot-password"},
      {"/organizations/create", "/organizations/create", "create-organization"},
      {"/organizations/join", "/organizations/join", "join-organization"},
      {"/organizations/o1/standings?seasonId=s2", "/organizations/o1/standings?seasonId=s2", "org-standings"},
      {"/organizations/o1/teams/t3/turnover", "/organizations/o1/teams/t3/turnover", "org-roster-turnover"},
      {"/teams/t1/import-players", "/teams/t1/import-players", "org-import-players"},
      {"/l/abc", "/l/abc", "org-public"},
      {"/", "/login", "login"},
  };
  // One router runs all cases in turn, so each later case starts from where the one before it
  // ended.
  for (const Case& c : cases) {
    go(QString::fromLatin1(c.asked));
    EXPECT_EQ(router.location(), QString::fromLatin1(c.shown)) << c.asked;
    EXPECT_EQ(router.routeName(), QString::fromLatin1(c.name)) << c.asked;
  }
}

TEST_F(AppRoutesTest, PagesThatNeedTheOpenersValueLandWhereTheyBelongWithoutIt) {
  go("/teams/t1/schedule/create");
  EXPECT_EQ(router.location(), "/teams/t1/schedule");
  // An opener's value of the wrong type counts as none: 42 sends the page back to the schedule
  // just as a missing value does.
  go("/teams/t1/schedule/import", 42);
  EXPECT_EQ(router.location(), "/teams/t1/schedule");
  go("/teams/t1/payments/create");
  EXPECT_EQ(router.location(), "/teams/t1/payments");
  go("/teams/t1/jersey");
  EXPECT_EQ(router.location(), "/teams/t1/settings/team");

  // With a string as the opener's value the same address stays on its own page.
  go("/teams/t1/schedule/create", QStringLiteral("s1"));
  EXPECT_EQ(router.routeName(), "create-event");
}

TEST_F(AppRoutesTest, EachBuiltPageLogsOneScreenViewWithItsWholeLocation) {
  // Other test processes log to the same file meanwhile, and earlier runs
  // left theirs (process ids come round again): this run's locations carry
  // a mark of its own.
  const QString mark = QStringLiteral("probe=%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  QFile log(QDir(platform::device::dataFolder()).filePath("analytics.jsonl"));
  // Gives the marked screen views in the order logged, or an empty list when the log can't be
  // opened. A line that isn't a JSON object parses to an empty one and is passed over, as happens
  // with the empty piece after a final newline.
  const auto screenViews = [&log, &mark] {
    QStringList names;
    if (!log.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& line : log.readAll().split('\n')) {
      const QJsonObject event = QJsonDocument::fromJson(line).object();
      const QString name = event.value("parameters").toObject().value("screen_name").toString();
      if (event.value("name") == "screen_view" && name.endsWith(mark)) names << name;
    }
    log.close();
    return names;
  };
  // The mark goes last in each address because the filter above matches on the end of the name.
  const QString chat = "/teams/t1/chat?transition=fade&" + mark;
  const QString hq = "/teams/t1/hq?" + mark;
  const QString messages = "/messages?" + mark;

  go(chat);
  go(hq);
  go(chat);  // the tab kept its page: not built again
  go(messages);
  go(chat);  // a new shell builds the tab's page anew

  // Five navigations give four entries, since the third builds nothing.
  EXPECT_EQ(screenViews(), (QStringList{chat, hq, messages, chat}));
}

TEST(PageRouteTypeTest, TheTransitionQueryValuePicksTheTransitionAndAnythingElseFades) {
  // The query is parsed by hand since no router fills the state here.
  const auto typeOf = [](const QString& location) {
    platform::router::RouteState state;
    state.location = location;
    state.queryParameters = platform::router::Location::parse(location).query;
    return pageRouteTypeOf(state);
  };
  EXPECT_EQ(typeOf("/teams"), PageRouteType::fade);
  EXPECT_EQ(typeOf("/teams?transition=slide"), PageRouteType::slide);
  EXPECT_EQ(typeOf("/teams?transition=platform"), PageRouteType::platform);
  EXPECT_EQ(typeOf("/teams?transition=circular"), PageRouteType::circular);
  EXPECT_EQ(typeOf("/teams?transition=scale"), PageRouteType::scale);
  EXPECT_EQ(typeOf("/teams?transition=spin"), PageRouteType::fade);
  // Names match by exact case, so "Slide" is unknown and fades.
  EXPECT_EQ(typeOf("/teams?transition=Slide"), PageRouteType::fade);
}

TEST(PageRouteTypeTest, OnlyAFadedPageCanLetThePageBeneathShow) {
  const auto built = [](const QString& location, bool opaque) {
    platform::router::RouteState state;
    state.location = location;
    state.queryParameters = platform::router::Location::parse(location).query;
    return buildPage(std::make_unique<QWidget>(), state, opaque);
  };
  // Both pages ask to be see-through; the fade is granted it, and the slide is made opaque.
  const platform::router::Page faded = built("/teams/t1/invite", false);
  EXPECT_FALSE(faded.opaque);
  EXPECT_EQ(faded.transition, "fade");
  const platform::router::Page slid = built("/teams/t1/invite?transition=slide", false);
  EXPECT_TRUE(slid.opaque);
  EXPECT_EQ(slid.transition, "slide");
}

// What a page paints itself, over a colour no theme has.
QColor paintedBy(QWidget& page) {
  QImage image(page.size(), QImage::Format_ARGB32);
  // Magenta is left wherever the page paints nothing, so the pixel read at the centre tells
  // painted from unpainted.
  image.fill(Qt::magenta);
  // DrawChildren without DrawWindowBackground keeps Qt from filling in the widget's default
  // background, which would hide the magenta under a see-through page.
  page.render(&image, {}, {}, QWidget::DrawChildren);
  return image.pixelColor(page.width() / 2, page.height() / 2);
}

TEST(PageBackgroundTest, ACoveringPagePaintsTheThemesSurfaceAndASeeThroughOneNothing) {
  for (const core::AppTheme& theme : {core::lightTheme(), core::darkTheme()}) {
    core::ThemeScope scope(theme);
    scope.resize(400, 300);
    platform::router::RouteState state;
    state.location = QStringLiteral("/teams/t1/roster");
    platform::router::Page covering = buildPage(std::make_unique<QWidget>(), state);
    // The scope becomes the parent so the page finds its theme there. The page still owns the
    // widget and, declared later, is destroyed first, which takes the widget off the scope before
    // the scope deletes its children.
    covering.widget->setParent(&scope);
    covering.widget->resize(400, 300);
    EXPECT_EQ(paintedBy(*covering.widget), theme.scheme.surface) << theme.isDark();

    state.location = QStringLiteral("/teams/t1/invite");
    platform::router::Page seeThrough = buildPage(std::make_unique<QWidget>(), state, false);
    seeThrough.widget->setParent(&scope);
    seeThrough.widget->resize(400, 300);
    EXPECT_EQ(paintedBy(*seeThrough.widget), QColor(Qt::magenta)) << theme.isDark();
  }
}

TEST(PageTransitionTest, EachKindMovesThePageAndLeavesItPlainWhenIn) {
  QWidget page;
  page.resize(400, 300);
  // Looked up anew each time, because a finished transition removes the effect; null when there is
  // none.
  const auto effect = [&page] { return qobject_cast<PageTransitionEffect*>(page.graphicsEffect()); };

  const platform::router::Transition fade = pageTransition(PageRouteType::fade);
  EXPECT_EQ(fade.duration, kPageTransitionDuration);
  fade.apply(page, 0.25);
  ASSERT_NE(effect(), nullptr);
  EXPECT_DOUBLE_EQ(effect()->opacity(), 0.25);
  fade.apply(page, 1.0);
  EXPECT_EQ(effect(), nullptr);

  const platform::router::Transition slide = pageTransition(PageRouteType::slide);
  // The slide starts one full page width to the right, 400 here, and already at 0.4 opacity.
  slide.apply(page, 0.0);
  EXPECT_EQ(page.x(), 400);
  EXPECT_DOUBLE_EQ(effect()->opacity(), 0.4);
  slide.apply(page, 0.5);
  EXPECT_GT(page.x(), 0);
  EXPECT_LT(page.x(), 400);
  slide.apply(page, 1.0);
  EXPECT_EQ(page.x(), 0);
  EXPECT_EQ(effect(), nullptr);

  pageTransition(PageRouteType::scale).apply(page, 0.5);
  EXPECT_DOUBLE_EQ(effect()->scale(), 0.5);
  // Stopped halfway, the scale leaves its effect on the page; it is cleared so the next kind
  // starts plain.
  page.setGraphicsEffect(nullptr);

  pageTransition(PageRouteType::circular).apply(page, 0.5);
  ASSERT_TRUE(effect()->reveal().has_value());
  EXPECT_DOUBLE_EQ(effect()->reveal()->radius(), 400);
  page.setGraphicsEffect(nullptr);

  // The platform kind runs for no time at all, unlike the fade.
  EXPECT_EQ(pageTransition(PageRouteType::platform).duration.count(), 0);
}

}  // namespace
}  // namespace qv::app
