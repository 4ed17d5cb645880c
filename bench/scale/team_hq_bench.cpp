// Plain figures: Team HQ opened by a member of 30 teams until its cards hold
// data, in the composed app over the embedded backend (every server feature)
// beside 10, 100 and 1,000 other teams (bench/scale/flat_data.h: each team
// with its season, answers, chat, polls and dues). The member signs in, the
// app settles on its first page, then each round goes to another of the
// member's teams' HQ and waits until the page shows no spinner and its
// next-up card and roster availability hold the team's data. Median of
// ROUNDS, the first of the member's teams opened once before (the app's
// own first-time costs).
//
//   bench_team_hq [ROUNDS] [SIZES...]   (defaults: 15 rounds; 10 100 1000)
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "app/composition/app_composition.h"
#include "app/composition/feature_lists.h"
#include "app/routes/router_provider.h"
#include "app/startup/app_startup.h"
#include "bench/scale/flat_data.h"
#include "bench/scale/flat_timing.h"
#include "core/backend/backend_app.h"
#include "core/ui/display/pav_spinner.h"
#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace {

using namespace qv::bench::flat;
using qv::bench::pump;
namespace auth = qv::platform::auth;

constexpr int kSharedTeams = 30;
constexpr const char* kEmail = "shared@bench.example";
constexpr const char* kPassword = "bench-password-81";

qv::core::BackendApp& openBackend(const QString& folder, bool withFeatures) {
  qv::core::BackendAppOptions options{.dataFolder = folder, .hashStrength = auth::PasswordHasher::Strength::minimal};
  if (withFeatures) options.serverFeatures = qv::app::serverFeatures(qv::core::AppEnvironment::local);
  options.server = qv::core::BackendServer{};
  return qv::core::BackendApp::initializeDefault(options);
}

// The account first, so its uid can stand in the built teams.
QString signUp(const QString& folder) {
  qv::core::BackendApp& backend = openBackend(folder, false);
  qv::platform::async::waitFor(backend.auth().createUserWithEmailAndPassword(kEmail, kPassword));
  const QString uid = backend.auth().currentUser()->uid;
  qv::core::BackendApp::shutdownDefault();
  return uid;
}

int visibleNamed(QWidget& page, const char* name) {
  int count = 0;
  for (QWidget* widget : page.findChildren<QWidget*>(QString::fromLatin1(name))) count += widget->isVisibleTo(&page);
  return count;
}

// The spinner has no meta-object of its own: found by its C++ type.
int visibleSpinners(QWidget& page) {
  int count = 0;
  for (QWidget* widget : page.findChildren<QWidget*>())
    count += dynamic_cast<qv::core::ui::PavSpinner*>(widget) && widget->isVisibleTo(&page);
  return count;
}

// A Team HQ page made since `before` is shown, nothing on it still loads,
// and the next event and the roster's answers are drawn.
bool cardsHoldData(QMainWindow& window, const std::vector<QPointer<QWidget>>& before) {
  for (QWidget* page : window.findChildren<QWidget*>(QStringLiteral("team_hq_page"))) {
    // Held by pointers that clear when their page goes: a new page may take
    // a gone one's address.
    const bool earlier =
        std::any_of(before.begin(), before.end(), [&](const QPointer<QWidget>& p) { return p == page; });
    if (earlier || !page->isVisible()) continue;
    return visibleSpinners(*page) == 0 && visibleNamed(*page, "next_up_content") > 0 &&
           visibleNamed(*page, "roster_availability_chip") > 0;
  }
  return false;
}

struct HqFigures {
  double firstMs = 0;
  double medianMs = 0;
  int timedOut = 0;
};

HqFigures measure(int otherTeams, int rounds) {
  QTemporaryDir folder;
  const DataSet data{
      .teams = otherTeams + kSharedTeams, .sharedMember = signUp(folder.path()), .sharedTeams = kSharedTeams};
  buildData(data, folder.path());
  qv::core::BackendApp& backend = openBackend(folder.path(), true);
  qv::platform::async::waitFor(backend.auth().signInWithEmailAndPassword(kEmail, kPassword));

  QMainWindow window;
  qv::app::StartupOptions options;
  options.environment = qv::core::AppEnvironment::local;
  options.printLine = [](const QString&) {};
  std::unique_ptr<qv::app::AppComposition> composition = qv::app::startApp(window, std::move(options));
  window.resize(1200, 850);
  window.show();
  const std::shared_ptr<qv::platform::router::Router> router = composition->container().read(qv::app::routerProvider);
  pump([&] { return router->location() != QStringLiteral("/") && !router->location().startsWith("/login"); });
  settle(500);

  HqFigures figures;
  std::vector<double> opened;
  const auto open = [&](int shared) {
    const QString team = teamId(data.teams - kSharedTeams + shared % kSharedTeams);
    // Pages of earlier rounds may still stand while they animate away.
    std::vector<QPointer<QWidget>> before;
    for (QWidget* page : window.findChildren<QWidget*>(QStringLiteral("team_hq_page"))) before.emplace_back(page);
    QElapsedTimer timer;
    timer.start();
    router->go(QStringLiteral("/teams/%1/hq").arg(team));
    if (!pump([&] { return cardsHoldData(window, before); }, 10'000)) {
      ++figures.timedOut;
      return -1.0;
    }
    return double(timer.nsecsElapsed()) / 1e6;
  };
  figures.firstMs = open(0);
  for (int round = 1; round <= rounds; ++round) {
    settle(100);
    opened.push_back(open(round));
  }
  figures.medianMs = median(opened);
  window.takeCentralWidget();
  composition.reset();
  qv::core::BackendApp::shutdownDefault();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The test-mode data folders: never the user's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorvaleTeamHqBench"));
  const QStringList arguments = QApplication::arguments();
  const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 15;
  std::vector<int> sizes;
  for (qsizetype i = 2; i < arguments.size(); ++i) sizes.push_back(arguments[i].toInt());
  if (sizes.empty()) sizes = {10, 100, 1000};

  QTextStream out(stdout);
  out << "other teams  first open ms  median open ms  timed out\n";
  for (int others : sizes) {
    const HqFigures figures = measure(others, rounds);
    out << QStringLiteral("%1  %2  %3  %4\n")
               .arg(others, 11)
               .arg(figures.firstMs, 13, 'f', 1)
               .arg(figures.medianMs, 14, 'f', 1)
               .arg(figures.timedOut, 9);
    out.flush();
  }
  return 0;
}
