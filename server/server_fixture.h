/*
 * Gives the server tests real processes and a raw connection to work with. ServerProcess starts
 * the backend on temporary folders and learns its address from the line it prints; ClientProcess
 * drives an app client through tagged lines on stdin and stdout; RawClient sends hand-made
 * protocol frames over a WebSocket. The two clients collect what arrives in signal handlers and
 * look through it while QTest::qWaitFor runs the event loop, so nothing new shows up unless a test
 * is waiting. A wait that times out records a test failure, or returns false where the method
 * gives a bool.
 */
#pragma once

#include <gtest/gtest.h>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/remote/protocol/frame.h"

namespace qv::server::testing {

// The limit of one wait. qWaitFor returns as soon as its condition holds, so the full minute is
// spent just when something fails.
constexpr int kWaitMs = 60000;

// A key file as an operator makes one: 32 random bytes in base64, owner-only.
inline QString writeKeyFile(const QString& path, const QByteArray& key) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // The permissions are narrowed before the key is written, so its bytes are not in the file while
  // others might open it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(key.toBase64() + '\n');
  return path;
}

// The real quorvale-backend on a data folder and key file of its own.
class ServerProcess {
 public:
  // The key is written once, so a restart finds the same key beside the same data. Port 0 lets the
  // system choose a free port, which start then reads back.
  explicit ServerProcess(QStringList extraArguments = {}) : m_extra(std::move(extraArguments)) {
    writeKeyFile(keyFile(), sealingKey());
    start(0);
  }
  // Runs before the members are destroyed, so the server is stopped before its temporary folders
  // are removed.
  ~ServerProcess() { stop(); }

  const QUrl& url() const { return m_url; }
  QString dataFolder() const { return m_data.path(); }
  qint64 pid() const { return m_process.processId(); }
  QString keyFile() const { return m_keys.filePath(QStringLiteral("server.key")); }
  // The key the key file holds.
  static QByteArray sealingKey() { return QByteArray(32, '\x5a'); }

  // Stops it cleanly and starts it again on the same port and data.
  void restart() {
    stop();
    // The port comes from the address of the previous run, so clients that hold the old URL can
    // connect again.
    start(quint16(m_url.port()));
  }
  void stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    // On Unix this sends SIGTERM, which the backend turns into a normal end of its event loop;
    // kill is the fallback after the wait.
    m_process.terminate();
    if (!m_process.waitForFinished(kWaitMs)) m_process.kill();
  }
  // Returns void because the ASSERT macros leave the function with a bare return. After a failed
  // one m_url keeps its earlier value, and the caller carries on.
  void start(quint16 port) {
    QStringList arguments{"--data", m_data.path(), "--key-file", keyFile(), "--port", QString::number(port)};
    // The extra arguments go last, and readServerSettings keeps the last value of a repeated flag,
    // so a test can override those above.
    arguments += m_extra;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(QV_BACKEND_PROGRAM), arguments);
    ASSERT_TRUE(m_process.waitForStarted(kWaitMs));
    // The backend prints its line after listen() returns, so it takes connections from here on.
    // One that refuses to start writes to stderr alone, and this wait then runs to its limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_process.canReadLine(); }, kWaitMs)) << "the server said nothing";
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const qsizetype at = line.indexOf(QStringLiteral("ws://"));
    ASSERT_GE(at, 0) << line.toStdString();
    m_url = QUrl(line.mid(at).section(QLatin1Char(' '), 0, 0));
  }

 private:
  QTemporaryDir m_data;
  QTemporaryDir m_keys;
  QStringList m_extra;
  QProcess m_process;
  QUrl m_url;
};

// A settings file for the server, in `folder`.
inline QString writeSettings(const QTemporaryDir& folder, const QByteArray& json) {
  // The name is fixed, so a second call with the same folder replaces the first file.
  const QString path = folder.filePath(QStringLiteral("settings.json"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(json);
  return path;
}

// A process's resident memory, in MiB (0 when it is gone).
inline double residentMiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The kernel reports kB: "VmRSS:   204800 kB" gives 204800 / 1024 = 200 MiB.
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  }
  return 0;
}

// An app client in a process of its own (quorvale-test-client).
class ClientProcess {
 public:
  explicit ClientProcess(const QUrl& server) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Connected before the process starts, so that no early output is missed.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
      while (m_process.canReadLine()) m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
    });
    m_process.start(QStringLiteral(QV_TEST_CLIENT_PROGRAM), {server.toString()});
    EXPECT_TRUE(m_process.waitForStarted(kWaitMs));
  }
  ~ClientProcess() {
    m_process.write("quit\n");
    if (!m_process.waitForFinished(kWaitMs)) m_process.kill();
  }

  // "ok <result>" or "error <code> <message>".
  QString run(const QString& command) { return answer(send(command)); }
  // Sends without waiting; answer(tag) waits.
  QString send(const QString& command) {
    // Tags count up from t1 and are not reused, so late answers cannot be mistaken for newer ones.
    const QString tag = QStringLiteral("t%1").arg(++m_next);
    m_process.write((tag + QLatin1Char(' ') + command + QLatin1Char('\n')).toUtf8());
    return tag;
  }
  // Looks for the tag's answer among the lines received and removes it, so an answer can be taken
  // once. Lines of other tags stay, and answers may be awaited in any order. A timeout records a
  // failure and returns an empty string.
  QString answer(const QString& tag) {
    QString answer;
    const bool answered = QTest::qWaitFor(
        [&] {
          for (qsizetype i = 0; i < m_lines.size(); ++i) {
            // The space after the tag keeps t1 from matching a line of t10.
            if (m_lines[i].startsWith(tag + " ok") || m_lines[i].startsWith(tag + " error")) {
              answer = m_lines.takeAt(i).mid(tag.size() + 1);
              return true;
            }
          }
          return false;
        },
        kWaitMs);
    EXPECT_TRUE(answered) << "no answer to " << tag.toStdString();
    return answer;
  }
  QString ok(const QString& command) {
    const QString answer = run(command);
    EXPECT_TRUE(answer.startsWith("ok")) << command.toStdString() << " -> " << answer.toStdString();
    // Cuts "ok " from the front: "ok abc" gives "abc", and a bare "ok" gives an empty string.
    return answer.mid(3);
  }
  // The listener's tag; its snapshots arrive as "<tag> snapshot <json>".
  QString listen(const QString& path) {
    const QString tag = send(QStringLiteral("listen ") + path);
    return tag;
  }
  // Waits for a snapshot of the listener that holds `text`.
  bool snapshotHolding(const QString& tag, const QString& text) {
    // Matching lines are not removed, so a snapshot that arrived earlier satisfies the wait at
    // once. To see a new change, look for text that no earlier snapshot held.
    return QTest::qWaitFor(
        [&] {
          for (const QString& line : std::as_const(m_lines)) {
            if (line.startsWith(tag + " snapshot") && line.contains(text)) return true;
          }
          return false;
        },
        kWaitMs);
  }
  // Counts what has already arrived and does not wait for more.
  int snapshotsHolding(const QString& tag, const QString& text) const {
    int count = 0;
    for (const QString& line : m_lines) count += line.startsWith(tag + " snapshot") && line.contains(text);
    return count;
  }

 private:
  QProcess m_process;
  QStringList m_lines;
  int m_next = 0;
};

// A connection of our own, to send what no app would.
class RawClient {
 public:
  explicit RawClient(const QUrl& url) {
    QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& frame) {
      m_replies.push_back(platform::remote::decodeReply(frame));
      ++m_received;
    });
    m_socket.open(url);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kWaitMs));
  }

  platform::remote::Reply request(const QString& op, QCborMap body, std::optional<QString> token = std::nullopt) {
    platform::remote::Request request{++m_next, op, std::move(token), std::move(body)};
    m_socket.sendBinaryMessage(platform::remote::encodeRequest(request));
    return replyTo(request.id);
  }

  // Several requests in one frame, as an app's channel bundles them; their
  // ids, in order.
  std::vector<quint64> sendBundle(const std::vector<std::pair<QString, QCborMap>>& requests,
                                  const std::optional<QString>& token) {
    std::vector<QByteArray> encoded;
    std::vector<quint64> ids;
    for (const auto& [op, body] : requests) {
      ids.push_back(++m_next);
      // The requests are encoded without a token of their own; the bundle carries one token for
      // them all.
      encoded.push_back(platform::remote::encodeRequest(platform::remote::Request{ids.back(), op, std::nullopt, body}));
    }
    m_socket.sendBinaryMessage(platform::remote::bundleRequests(token, encoded));
    return ids;
  }

  platform::remote::Reply replyTo(quint64 id) {
    platform::remote::Reply reply;
    const bool answered = QTest::qWaitFor(
        [&] {
          for (size_t i = 0; i < m_replies.size(); ++i) {
            // Events are passed over even when their id matches, and stay in m_replies; just the
            // answer to the request is taken out.
            if (m_replies[i].id == id && m_replies[i].kind != platform::remote::Reply::Kind::Event) {
              reply = m_replies[i];
              m_replies.erase(m_replies.begin() + qsizetype(i));
              return true;
            }
          }
          return false;
        },
        kWaitMs);
    EXPECT_TRUE(answered);
    return reply;
  }

  bool closedByTheServer() {
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, kWaitMs);
  }

  QWebSocket& socket() { return m_socket; }
  // Every frame the server sent so far.
  size_t received() const { return m_received; }
  // The answers without an error received so far and not yet taken.
  size_t okWaiting() const {
    return size_t(std::count_if(m_replies.begin(), m_replies.end(), [](const platform::remote::Reply& reply) {
      return reply.kind == platform::remote::Reply::Kind::Result && !reply.error;
    }));
  }

 private:
  QWebSocket m_socket;
  std::vector<platform::remote::Reply> m_replies;
  size_t m_received = 0;
  quint64 m_next = 0;
};

inline QString errorOf(const platform::remote::Reply& reply) {
  return reply.error ? reply.error->domain() + "/" + reply.error->code() : QStringLiteral("ok");
}

inline QCborMap pathBody(const QString& path) {
  QCborMap body;
  body.insert(QStringLiteral("p"), path);
  return body;
}

// A missing key, a value that is not a string and broken JSON all give an empty string, which
// makeTeam checks for.
inline QString field(const QString& json, const char* key) {
  return QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String(key)).toString();
}

// An admin's team, made through the real callables.
struct Team {
  QString adminUid;
  QString id;
};

// Signs up first, since createTeam is called as the account just made. The client splits commands
// at spaces, so the email must hold none.
inline Team makeTeam(ClientProcess& admin, const QString& email) {
  Team team;
  team.adminUid = admin.ok("signUp " + email + " password123");
  team.id = field(admin.ok(R"(call createTeam {"name":"Otters","sport":"hockey"})"), "teamId");
  EXPECT_FALSE(team.id.isEmpty());
  return team;
}

}  // namespace qv::server::testing
