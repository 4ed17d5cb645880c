// A players file at the import's size limit, chosen as the screen chooses
// it: picked, then read, turned into text and parsed on a worker thread.
// Prints, for a CSV file and a workbook of about 10 MB each, the time to the
// first progress the screen sees, the time until the rows are stored, the
// longest the UI thread's event loop went without turning meanwhile, and
// the process's peak memory before and after. Run one input a process, so
// that the peak is that input's:
//   bench_import_file_reading csv|xlsx [folder for the file]
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/errors/error_path.h"
#include "features/import/flows/players_file.h"
#include "features/import/pipeline/import_file_text.h"
#include "features/import/state/import_file_choice.h"
#include "features/import/state/import_pipeline.h"
#include "platform/async/task.h"
#include "platform/device/testing/recording_file_panels.h"
#include "platform/state/container.h"

namespace {

using namespace qv::importing;

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Players with random e-mails, so that a workbook of them does not pack
// much smaller than its text.
std::string playerLine(std::mt19937& random, int n) {
  std::string email;
  for (int i = 0; i < 12; ++i) email += char('a' + random() % 26);
  return "Player " + std::to_string(n) + "," + email + "@example.com," + std::to_string(n % 100) + ",Forward\n";
}

// A CSV file just under the limit.
QByteArray csvAtTheLimit() {
  std::mt19937 random(7);
  std::string text = "player_name,email,jersey_number,position\n";
  for (int n = 1;; ++n) {
    std::string line = playerLine(random, n);
    if (text.size() + line.size() > kImportFileLimitBytes) break;
    text += line;
  }
  return QByteArray::fromStdString(text);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool workbook = argc > 1 && std::strcmp(argv[1], "xlsx") == 0;
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
  QString path;
  if (workbook) {
    // Made by make_limit_workbook.py: a players sheet just under the limit.
    path = folder + "/players_limit.xlsx";
  } else {
    path = folder + "/players_limit.csv";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csvAtTheLimit()) < 0) return 1;
  }
  const qint64 size = QFileInfo(path).size();
  const double peakBefore = peakMegabytes();

  qv::platform::state::Container container;
  qv::platform::device::RecordingFilePanels panels;
  panels.answers << path;
  ImportPipeline<PlayerImportRow> pipeline(&readPlayersFile, [] { return playerRowChecks({}); });
  QWidget screen;
  bool done = false, ended = false;
  pipeline.onChanged = [&] { done = true; };

  QElapsedTimer clock;
  qint64 firstShown = -1, firstProgress = -1, stored = -1, longestGap = 0, lastTurn = 0;
  int progressReports = 0;
  QTimer turns;
  turns.setInterval(1);
  QObject::connect(&turns, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, clock.elapsed() - lastTurn);
    lastTurn = clock.elapsed();
  });
  ImportFileChoice choice{.panels = &panels,
                          .errors = qv::core::errorPathServices(container),
                          .parse = pipeline.parser(),
                          .reading =
                              [&](std::optional<ImportReading> reading) {
                                if (!reading) {
                                  ended = true;
                                  return;
                                }
                                ++progressReports;
                                if (firstShown < 0) firstShown = clock.elapsed();
                                if (firstProgress < 0 && reading->fraction > 0) firstProgress = clock.elapsed();
                              },
                          .noRowsText = QStringLiteral("No rows.")};
  clock.start();
  turns.start();
  qv::platform::async::spawn(chooseImportFile(&screen, std::move(choice)), QStringLiteral("bench import"));
  qint64 endedAt = -1;
  while (!done) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (ended && endedAt < 0) endedAt = clock.elapsed();
    // The reading ended without rows: the file was refused.
    if (endedAt >= 0 && clock.elapsed() - endedAt > 100) {
      std::printf("refused after %lld ms\n", static_cast<long long>(endedAt));
      return 2;
    }
  }
  stored = clock.elapsed();
  std::printf(
      "%s %.1f MB, %zu rows: reading shown %lld ms, first worker progress %lld ms, rows stored %lld ms, "
      "%d progress reports, longest UI-thread gap %lld ms, peak %.1f MB before, %.1f MB after\n",
      workbook ? "xlsx" : "csv", double(size) / (1024 * 1024), pipeline.rows().size(),
      static_cast<long long>(firstShown), static_cast<long long>(firstProgress), static_cast<long long>(stored),
      progressReports, static_cast<long long>(longestGap), peakBefore, peakMegabytes());
  return 0;
}
