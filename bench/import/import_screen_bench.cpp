// The players import screen with a file of 150,000 rows, as a person meets
// it: the screen shown at 1200 x 800, "Choose file" pressed, the file read
// and parsed on the worker, the preview built and shown, the list scrolled
// to its middle and its end while the rows off screen are measured, then
// the screen closed. A 1 ms timer on the UI thread records the longest the
// event loop went without turning, from the press to the close. Three such
// rounds, each printing its times, that longest gap, and the process's
// resident memory at its peak and after the screen closed:
//   bench_import_screen [rows] [rounds]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/import/players_screen_bench_support.h"
#include "core/theme/app_fonts.h"
#include "core/ui/controls/pav_button.h"
#include "features/import/views/import_players_screen.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"

namespace {

using namespace qv;
using importing::ImportPlayersScreen;
using importing::bench::runUntil;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(getpagesize()) / (1024 * 1024);
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Players, every 50th repeating the e-mail before it and every 97th with an
// address that does not read, so that some rows need a fix.
QByteArray playersFile(int rows) {
  std::string text = "player_name,email,jersey_number,position\n";
  for (int n = 1; n <= rows; ++n) {
    std::string email =
        n % 50 ? "player" + std::to_string(n) + "@example.com" : "player" + std::to_string(n - 1) + "@example.com";
    if (n % 97 == 0) email = "player" + std::to_string(n) + "-at-example";
    text += "Player " + std::to_string(n) + "," + email + "," + std::to_string(n % 100) + ",Forward\n";
  }
  return QByteArray::fromStdString(text);
}

void runFor(int ms) {
  runUntil([] { return false; }, ms);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  core::registerAppFonts();
  const int rowCount = argc > 1 ? std::atoi(argv[1]) : 150'000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

  QTemporaryDir folder;
  const QString path = folder.filePath("players.csv");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(playersFile(rowCount)) < 0) return 1;
  }
  importing::bench::CoachedTeam team;
  platform::testing::FeatureHarness& harness = team.harness;
  std::printf("%d rows, %.1f MB of CSV; resident %.1f MB before the first round\n", rowCount,
              double(QFileInfo(path).size()) / (1024 * 1024), residentMegabytes());

  for (int round = 1; round <= rounds; ++round) {
    QPointer<ImportPlayersScreen> screen = new ImportPlayersScreen("t1", {}, &harness.root());
    screen->resize(1200, 800);
    screen->show();
    harness.settle();
    team.panels.answers << path;

    QElapsedTimer clock;
    qint64 longestGap = 0, lastTurn = 0;
    QTimer ticks;
    ticks.setInterval(1);
    const char* phase = "reading";
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      const qint64 gap = clock.elapsed() - lastTurn;
      if (gap > 50 && std::getenv("QV_BENCH_GAPS"))
        std::printf("  gap of %lld ms at %lld ms, %s\n", (long long)gap, (long long)clock.elapsed(), phase);
      longestGap = std::max(longestGap, gap);
      lastTurn = clock.elapsed();
    });
    auto* choose = screen->findChild<core::ui::PavButton*>(QStringLiteral("chooseFile"));
    if (!choose) return 2;
    clock.start();
    ticks.start();
    QTest::mouseClick(choose, Qt::LeftButton);
    const bool shown = runUntil([&] { return screen->preview() && screen->preview()->isVisible(); }, 60'000);
    const qint64 previewAt = clock.elapsed();
    if (!shown) return 3;
    phase = "shown";
    runFor(200);
    phase = "scrolling";
    importing::ImportRowList* rows = screen->rows();
    QScrollBar* bar = rows->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    runFor(200);
    bar->setValue(bar->maximum());
    runFor(200);
    phase = "measuring";
    const bool measured = runUntil([&] { return rows->allMeasured(); }, 120'000);
    const qint64 measuredAt = clock.elapsed();
    bar->setValue(bar->maximum());
    runFor(200);
    const double peak = residentMegabytes();
    phase = "closing";
    delete screen;
    runFor(300);
    ticks.stop();
    std::printf(
        "round %d: preview shown %lld ms after the press, every row measured %s%lld ms, longest UI-thread gap %lld "
        "ms; resident %.1f MB with the preview, %.1f MB after the close (peak %.1f MB)\n",
        round, static_cast<long long>(previewAt), measured ? "" : "(not all) ", static_cast<long long>(measuredAt),
        static_cast<long long>(longestGap), peak, residentMegabytes(), peakMegabytes());
  }
  return 0;
}
