#pragma once

// What the benchmarks against the real quorvale-backend share: the server
// program on a fresh data folder, an app's clients over one connection as a
// dev build wires them, and a wait on the event loop.

#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_identity_source.h"
#include "platform/auth/remote_accounts.h"
#include "platform/docdb/database.h"
#include "platform/docdb/remote_documents.h"
#include "platform/functions/functions.h"
#include "platform/functions/remote_callables.h"
#include "platform/remote/websocket_channel.h"

namespace qv::bench {

using namespace qv::platform;

// Runs the event loop until `done` or `limitMs` pass; false on the time-out.
template <class F>
bool pump(F done, qint64 limitMs = 30'000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline async::Task<std::optional<QString>> tokenOf(auth::Auth* auth) {
  if (!auth->currentUser()) co_return std::nullopt;
  const QString token = co_await auth->getIdToken();
  co_return token;
}

// An app's clients over one connection, as a dev build wires them.
struct RemoteApp {
  explicit RemoteApp(const QUrl& url) : channel(remote::ChannelOptions{.url = url}) {
    auth::AuthOptions authOptions;
    authOptions.remote = std::make_shared<auth::RemoteAccounts>(channel);
    signIn = std::make_unique<auth::Auth>(authOptions);
    channel.setTokenSource([a = signIn.get()] { return tokenOf(a); });
    docdb::DatabaseOptions options;
    options.identity = std::make_shared<auth::AuthIdentitySource>(*signIn);
    options.remote = std::make_shared<docdb::RemoteDocuments>(channel, async::Clock::system());
    database = docdb::Database::open(options);
    callables = std::make_unique<functions::RemoteCallables>(channel);
    functions = std::make_unique<functions::Functions>(*callables, *signIn, async::Clock::system());
  }
  ~RemoteApp() { channel.setTokenSource({}); }

  remote::WebSocketChannel channel;
  std::unique_ptr<auth::Auth> signIn;
  std::shared_ptr<docdb::Database> database;
  std::unique_ptr<functions::RemoteCallables> callables;
  std::unique_ptr<functions::Functions> functions;
};

struct Server {
  // Over a fresh data folder, or over `folder` (which it leaves).
  explicit Server(const QString& folder = {}) : dataFolder(folder.isEmpty() ? data.path() : folder) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QFile key(keys.filePath("server.key"));
    key.open(QIODevice::WriteOnly);
    key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    key.write(QByteArray(32, '\x5a').toBase64());
    key.close();
    process.start(QStringLiteral(QV_BACKEND_PROGRAM),
                  {"--data", dataFolder, "--key-file", key.fileName(), "--port", "0"});
    process.waitForStarted();
    pump([&] { return process.canReadLine(); });
    const QString line = QString::fromUtf8(process.readLine());
    url = QUrl(line.mid(line.indexOf("ws://")).section(' ', 0, 0));
  }
  ~Server() {
    process.terminate();
    process.waitForFinished();
  }
  double residentMegabytes() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
  }
  // User and system time the server has used so far.
  double cpuSeconds() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
  }

  QTemporaryDir data;
  QTemporaryDir keys;
  QString dataFolder;
  QProcess process;
  QUrl url;
};

}  // namespace qv::bench
