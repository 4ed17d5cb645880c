// Cold start of the app as the host runs it: from the program's entry to the
// first frame of the main window (the splash), then the resident memory once
// the app has settled on its first page and sat idle for two seconds.
//   bench_startup            (offscreen unless QT_QPA_PLATFORM says otherwise)
// Goals: first frame under 300 ms, idle memory under 120 MB.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "app/app_library.h"

namespace {

// Resident memory of this process in MB, from /proc.
double residentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  }
  return -1;
}

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
  qint64 elapsedMs = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && elapsedMs < 0) elapsedMs = m_clock.elapsed();
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& m_clock;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The test-mode data folder: never the user's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorvaleStartupBench"));

  QMainWindow window;
  window.resize(1200, 800);
  FirstPaint firstPaint(clock);
  application.installEventFilter(&firstPaint);
  if (!qv::app::start(window)) return 1;
  window.show();

  QTimer::singleShot(2000, [&] {
    std::printf("first frame: %lld ms (goal < 300)\n", static_cast<long long>(firstPaint.elapsedMs));
    std::printf("idle memory: %.1f MB (goal < 120)\n", residentMegabytes());
    QApplication::quit();
  });
  return QApplication::exec();
}
