/*
 * Runs the event lineup page on seeded data, for three sports in a light and a dark variant. The
 * preview name carries both choices: sportOf extracts the sport, and the suffix selects the dark
 * look. The constructor signs up and seeds the documents first, then creates the state container
 * and the router, and finally shows the page, so the data exists before any widget reads it. The
 * ids rovers, spring and e1 link the documents to the page and must match in both places.
 */
#include "features/schedule/views/previews/lineup_preview.h"

#include <QVBoxLayout>

#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/services/app_environment.h"
#include "core/services/startup_providers.h"
#include "core/ui/layout/page_background.h"
#include "features/schedule/views/lineups/event_lineup_view.h"
#include "features/teams/views/previews/preview_backend.h"
#include "platform/device/preferences_store.h"
#include "platform/docdb/database.h"
#include "platform/docdb/value.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::schedule {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

struct PreviewSport {
  const char* name;
  const char* sport;
  docdb::Map assignments;
};

// knows and names both work from this list. A sport added here also needs its own branch in
// assignmentsFor, or it gets the baseball slots.
const QStringList kSports{"hockey", "soccer", "baseball"};

// Maps slot keys to player uids. The keys must match those lineupSlotKey makes for the sport's
// template, and the uids must be among the p1 to p7 seeded below.
docdb::Map assignmentsFor(const QString& sport) {
  if (sport == QLatin1String("hockey")) {
    return {{"fwd:1:lw", "p1"}, {"fwd:1:c", "p2"}, {"fwd:2:rw", "p3"}, {"def:1:ld", "p4"}, {"g:start:g", "p5"}};
  }
  if (sport == QLatin1String("soccer")) {
    return {{"xi:xi:gk", "p5"}, {"xi:xi:lb", "p4"}, {"xi:xi:cm", "p2"}, {"xi:xi:st", "p1"}, {"xi:xi:rw", "p3"}};
  }
  // Here p1 appears twice, once in the field and once in the batting order.
  return {{"field:main:p", "p2"}, {"field:main:c", "p5"}, {"field:main:ss", "p1"}, {"bat:main:s1", "p1"}};
}

// Builds the documents as pairs of path and fields. The signed-in uid gets a user, an admin
// membership and a roster entry; that entry is managerOnly, so lineupRosterOrder leaves it out of
// the players.
teams::previews::Documents lineupDocumentsFor(const QString& uid, const QString& sport) {
  const auto now = std::chrono::system_clock::now();
  const docdb::Value created = docdb::Timestamp::fromTimePoint(now);
  // Counted from the current time, so the game lies ahead whenever the preview is run.
  const docdb::Value next = docdb::Timestamp::fromTimePoint(now + std::chrono::hours(50));
  const QString season = QStringLiteral("teams/rovers/seasons/spring");
  teams::previews::Documents documents{
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"},
        {"createdBy", uid},
        {"createdAt", created},
        {"currentSeasonId", "spring"},
        {"sport", sport}}},
      {season, {{"name", "Spring 2027"}, {"createdAt", created}}},
      {"teams/rovers/members/" + uid, {{"uid", uid}, {"role", "admin"}, {"joinedAt", created}}},
      {season + "/rosterEntries/" + uid, {{"uid", uid}, {"displayName", "Ada Lovelace"}, {"managerOnly", true}}},
      {season + "/events/e1",
       {{"type", "game"}, {"title", "Harbour Hawks"}, {"startTime", next}, {"createdBy", uid}, {"createdAt", created}}},
      {season + "/events/e1/lineups/current", {{"assignments", assignmentsFor(sport)}}},
  };
  const QStringList names{"Mia Chen", "Theo Park", "Sam Ruiz", "Nora Diaz", "Ivy Stone", "Leo Grant", "Zoe Hart"};
  // Gives p1 to p7 the jersey numbers 4, 7, 10 and so on up to 22. Each also has a going RSVP, so
  // all seven remain when candidates are limited to those who are going. As the assignments use p1
  // to p5 at most, p6 and p7 start unplaced.
  for (int i = 0; i < names.size(); ++i) {
    const QString id = QStringLiteral("p%1").arg(i + 1);
    documents.push_back(
        {season + "/rosterEntries/" + id, {{"uid", id}, {"displayName", names[i]}, {"jerseyNumber", 4 + 3 * i}}});
    documents.push_back(
        {season + "/events/e1/rsvps/" + id, {{"uid", id}, {"status", "going"}, {"respondedAt", created}}});
  }
  return documents;
}

// Cuts the prefix without checking it, then the five characters of the suffix:
// "lineup-soccer-dark" gives "soccer".
QString sportOf(const QString& name) {
  QString sport = name.mid(QStringLiteral("lineup-").size());
  if (sport.endsWith(QLatin1String("-dark"))) sport.chop(5);
  return sport;
}

// The page paints the theme's surface, as every page of the app does.
class LineupPage : public QWidget {
 public:
  LineupPage() {
    core::ui::paintThemeBackground(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    // The event is built by hand with the id, type and title of the seeded one; the id is what
    // leads to its lineup and RSVP documents.
    const TeamEvent game{.id = QStringLiteral("e1"), .type = EventType::game, .title = QStringLiteral("Harbour Hawks")};
    column->addWidget(new EventLineupView(QStringLiteral("rovers"), QStringLiteral("spring"), game));
  }
};

}  // namespace

bool LineupPreview::knows(const QString& name) {
  // The prefix needs its own test because sportOf drops the first seven characters whatever they
  // are, and would find "soccer" in "another-soccer" cut at a different place only by chance.
  return name.startsWith(QLatin1String("lineup-")) && kSports.contains(sportOf(name));
}

QString LineupPreview::names() {
  QStringList all;
  for (const QString& sport : kSports) all << "lineup-" + sport << "lineup-" + sport + "-dark";
  return all.join(QStringLiteral(", "));
}

LineupPreview::LineupPreview(const QString& name, QWidget* parent) : QWidget(parent) {
  const QString sport = sportOf(name);
  // The uid is known only after signing up, so the documents are built in a callback that receives
  // it. The sport is captured by value.
  teams::previews::signUpAndSeed([sport](const QString& uid) { return lineupDocumentsFor(uid, sport); });
  // Start-up's values, so the signed-in user's document (and with it the
  // staff role) reads as in the app.
  m_preferences = platform::device::PreferencesStore::inMemory();
  // The container receives a plain pointer to the preferences store, so m_preferences must be
  // created before it and outlive it.
  m_container = std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
      core::firebaseFirestoreProvider.overrideWith(
          [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
      core::environmentProvider.overrideWithValue(core::buildEnvironment()),
      core::sharedPreferencesProvider.overrideWithValue(m_preferences.get()),
  });
  router::RouterConfig config;
  config.routes = {{.path = "/lineup", .name = "lineup", .builder = [](const router::RouteState&) {
                      return router::Page{.widget = std::make_unique<LineupPage>()};
                    }}};
  config.initialLocation = QStringLiteral("/lineup");
  m_router = std::make_unique<router::Router>(std::move(config));
  // sportOf has dropped the suffix, so the dark choice is read from the full name.
  teams::previews::showRouted(*this, *m_container, *m_router, name.endsWith(QLatin1String("-dark")));
}

// The router and container are handed over in the destructor's body, while this widget and
// m_preferences still exist.
LineupPreview::~LineupPreview() { teams::previews::tearDown(*this, m_router, m_container); }

}  // namespace qv::schedule
