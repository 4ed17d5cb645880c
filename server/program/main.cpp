// quorvale-backend: serves the backend to apps over their connections.
//
//   quorvale-backend --data FOLDER --key-file FILE [--settings FILE] [--port N]
#include <sys/resource.h>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <exception>

#include "server/backend_server.h"

namespace {

// SIGTERM and SIGINT end the event loop, so the stores close cleanly; the
// handler only sets a flag (nothing else is safe in it), which a timer reads.
volatile std::sig_atomic_t g_stop = 0;
void stopOnSignal(int) { g_stop = 1; }

// Every app holds a connection: take as many open files as the system allows.
void raiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  raiseOpenFileLimit();
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quorvale-backend"));
  QTextStream out(stdout);
  QTextStream err(stderr);
  std::unique_ptr<qv::server::BackendServer> server;
  try {
    const qv::server::ServerSettings settings = qv::server::readServerSettings(QCoreApplication::arguments());
    server = std::make_unique<qv::server::BackendServer>(settings);
    server->listen();
    out << "quorvale-backend listening on " << server->url().toString() << " (data: " << settings.dataFolder << ")"
        << Qt::endl;
  } catch (const std::exception& error) {
    err << "quorvale-backend: " << error.what() << Qt::endl;
    return 2;
  }
  std::signal(SIGTERM, stopOnSignal);
  std::signal(SIGINT, stopOnSignal);
  QTimer stopCheck;
  QObject::connect(&stopCheck, &QTimer::timeout, [] {
    if (g_stop) QCoreApplication::quit();
  });
  stopCheck.start(100);
  const int code = QCoreApplication::exec();
  server.reset();
  return code;
}
