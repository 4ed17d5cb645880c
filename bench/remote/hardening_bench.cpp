// What hostile connections cost the real quorvale-backend over loopback,
// and whether batched writes survive kill -9:
//   - the server's peak resident memory while 100 connections read none of
//     their replies (ten frames of a hundred reads of a 0.9 MB document
//     each) and 100 more hold a frame or a 5.5 MiB message unfinished;
//   - the longest and median wait of a well-behaved app's reads while one
//     connection floods the server with bundles of 1,024 requests;
//   - sign-in latency while 20 connections send bundles of 300 sign-ups;
//   - 20 rounds of kill -9 during a burst of batched writes: every batch
//     all or nothing, every acknowledged batch present, each restart fine.
//
//   bench_hardening [ROUNDS]
#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebSocket>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/docdb/wire_values.h"
#include "platform/docdb/write_op.h"
#include "platform/remote/protocol/frame.h"

namespace {

namespace docdb = qv::platform::docdb;
namespace remote = qv::platform::remote;

// Checks done before the first turn of the loop, so a condition that already holds returns at
// once. Sockets and the server's output only move while the loop turns, so code here waits through
// this rather than by sleeping. Returns false once more than ms milliseconds have passed.
template <class F>
bool pump(F done, int ms = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void say(const QString& line) { QTextStream(stdout) << line << Qt::endl; }

// The real server on a data folder of its own, kept across restarts.
class Server {
 public:
  // The key and settings files are written and closed before start, because the command line names
  // them and the program may read them at once. Port 0 is passed here, and the address clients use
  // is the one the server prints.
  explicit Server(QByteArray settings = "{}") {
    QFile key(m_keys.filePath("server.key"));
    key.open(QIODevice::WriteOnly);
    // Access is narrowed to the owner before the key bytes go in, so the content never lies in the
    // file under wider permissions.
    key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    key.write(QByteArray(32, '\x5a').toBase64());
    key.close();
    QFile file(m_keys.filePath("settings.json"));
    file.open(QIODevice::WriteOnly);
    file.write(settings);
    file.close();
    start(0);
  }
  // Asks the process to end and gives it 30 seconds before killing it, which lets it close its
  // data in an orderly way, unlike killHard.
  ~Server() {
    m_process.terminate();
    if (!m_process.waitForFinished(30000)) m_process.kill();
  }

  // Runs the program over the same data, key and settings each time, so a second call is a restart
  // on what the first left behind. Returns false if the process does not start, prints no full
  // line within 30 seconds, or the line yields no valid address.
  bool start(quint16 port) {
    // The server's error output goes straight to the benchmark's own, so only standard output
    // reaches readLine and a logged error cannot be taken for the address line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(QV_BACKEND_PROGRAM),
                    {"--data", m_data.path(), "--key-file", m_keys.filePath("server.key"), "--settings",
                     m_keys.filePath("settings.json"), "--port", QString::number(port)});
    if (!m_process.waitForStarted(30000) || !pump([&] { return m_process.canReadLine(); })) return false;
    const QString line = QString::fromUtf8(m_process.readLine());
    // Cuts the line where the address begins and again at the next space, so words before and
    // after it do not matter. Restarting replaces url, so clients made later have to read it
    // again.
    url = QUrl(line.mid(line.indexOf("ws://")).section(' ', 0, 0));
    return url.isValid();
  }
  // Waits for the process to be gone, since QProcess refuses to start again while the old one
  // still runs and the restart wants the same port and data folder.
  void killHard() {
    m_process.kill();  // SIGKILL
    m_process.waitForFinished(30000);
  }

  // Reads the kernel's figure for the running process from /proc, so it works on Linux only. Gives
  // 0 when the file cannot be opened or has no such line, for example after the process has ended.
  double residentMiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      // The label is six characters long and the figure is in kB: a line holding 204800 kB is cut
      // to "204800" and gives 200 MiB.
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
  }

  QUrl url;

 private:
  // Both folders are declared before m_process and so are destroyed after it: the process is gone
  // before its files are removed. Being members, they also outlast killHard and the next start.
  QTemporaryDir m_data;
  QTemporaryDir m_keys;
  QProcess m_process;
};

// A connection speaking the protocol directly.
class Client {
 public:
  // Files each reply under its request id, whatever order replies come in, for take and wait to
  // pick up. Gives the connection 30 seconds; a failure is not reported here, but later waits then
  // end at once with no reply.
  explicit Client(const QUrl& url) {
    QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& frame) {
      const remote::Reply reply = remote::decodeReply(frame);
      if (reply.kind != remote::Reply::Kind::Event) m_replies[reply.id] = reply;
    });
    m_socket.open(url);
    pump([&] { return m_socket.state() == QAbstractSocket::ConnectedState; });
  }

  // Returns without waiting for the answer. Ids start at 1 and rise by one for this connection,
  // shared with sendBundle, so an id names one request for the client's whole life.
  quint64 send(const QString& op, QCborMap body, std::optional<QString> token = std::nullopt) {
    const quint64 id = ++m_next;
    m_socket.sendBinaryMessage(remote::encodeRequest(remote::Request{id, op, std::move(token), std::move(body)}));
    return id;
  }
  // Packs many requests into one message. The token is given once for the bundle, and the requests
  // inside carry none. Ids come back in the order of bodies: after id 5, three bodies get 6, 7 and
  // 8.
  std::vector<quint64> sendBundle(const QString& op, const std::vector<QCborMap>& bodies,
                                  const std::optional<QString>& token) {
    std::vector<QByteArray> encoded;
    std::vector<quint64> ids;
    for (const QCborMap& body : bodies) {
      ids.push_back(++m_next);
      encoded.push_back(remote::encodeRequest(remote::Request{ids.back(), op, std::nullopt, body}));
    }
    m_socket.sendBinaryMessage(remote::bundleRequests(token, encoded));
    return ids;
  }
  // Hands out a reply once and forgets it; a second call with the same id gives nothing. It does
  // not turn the event loop, so a caller polling with it has to do so elsewhere.
  std::optional<remote::Reply> take(quint64 id) {
    const auto found = m_replies.find(id);
    if (found == m_replies.end()) return std::nullopt;
    remote::Reply reply = found->second;
    m_replies.erase(found);
    return reply;
  }
  // Ends on the reply, on a lost connection or after ms; the last two return nothing. The reply is
  // looked for before the connection state, so one that arrived just before a drop is still
  // returned.
  std::optional<remote::Reply> wait(quint64 id, int ms = 60000) {
    std::optional<remote::Reply> reply;
    pump([&] { return (reply = take(id)).has_value() || m_socket.state() != QAbstractSocket::ConnectedState; }, ms);
    return reply;
  }
  // An error reply, a lost connection and a time-out all come back as an empty map, so callers see
  // missing fields rather than a failure.
  QCborMap call(const QString& op, QCborMap body, std::optional<QString> token = std::nullopt) {
    const std::optional<remote::Reply> reply = wait(send(op, std::move(body), std::move(token)));
    if (!reply || reply->error) return {};
    return reply->body;
  }
  bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

 private:
  QWebSocket m_socket;
  // Replies nobody has taken yet, by request id. Those never asked for, such as all but the last
  // of a flood's bundle, stay here until the client is destroyed.
  std::map<quint64, remote::Reply> m_replies;
  quint64 m_next = 0;
};

// A client by hand over TCP that reads nothing after its handshake.
class Bare {
 public:
  // From `source` when given (another loopback address: another place).
  explicit Bare(const QUrl& url, const QHostAddress& source = {}) {
    // Once 4 KiB lie unread, Qt stops taking bytes from the kernel, the receive window fills and
    // TCP holds the server back, so its replies pile up on its side. Without the limit, Qt would
    // go on reading into this process's memory whenever the loop turns.
    m_socket.setReadBufferSize(4096);
    // The source address has to be bound before connecting; with a null address the system chooses
    // it.
    if (!source.isNull()) m_socket.bind(source);
    m_socket.connectToHost(url.host(), quint16(url.port()));
    m_socket.waitForConnected(30000);
    // Upgrades to WebSocket by hand, since QWebSocket would read the replies by itself. A fixed
    // key is enough because the answer to it is not checked here.
    m_socket.write("GET / HTTP/1.1\r\nHost: " + url.host().toLatin1() +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    // Reads up to the blank line that ends the response headers, so frames are written only after
    // the upgrade. This is the last read on the socket.
    pump([&] {
      answer += m_socket.readAll();
      return answer.contains("\r\n\r\n");
    });
  }
  // FIN and binary, or (a message's first fragment) binary, or continuation;
  // masked with a zero key.
  static QByteArray header(quint64 length, char opcode = char(0x82)) {
    QByteArray out;
    out.append(opcode);
    // The length takes one of three forms: up to 125 in the second byte itself, the marker 126
    // with 16 bits after it, or 127 with 64 bits, both big-endian. The top bit of that byte says
    // the payload is masked. So 125 gives FD, 300 gives FE 01 2C, and 524,288 needs the long form.
    if (length < 126) {
      out.append(char(0x80 | int(length)));
    } else if (length <= 0xFFFF) {
      out.append(char(0xFE));
      const quint16 size = qToBigEndian(quint16(length));
      out.append(reinterpret_cast<const char*>(&size), 2);
    } else {
      out.append(char(0xFF));
      const quint64 size = qToBigEndian(length);
      out.append(reinterpret_cast<const char*>(&size), 8);
    }
    // The mask bit set above promises a four-byte key between length and payload. Without these
    // bytes the server would take the payload's first four as the key.
    return out + QByteArray(4, '\0');
  }
  void write(const QByteArray& bytes) { m_socket.write(bytes); }
  // A socket that reads nothing learns of a drop only when a write fails:
  // it sends a pong (harmless) to find out.
  bool connected() {
    // An empty masked pong: opcode byte, mask bit with length 0, then the key. The size 6 is given
    // because the literal holds zero bytes, at the first of which QByteArray would otherwise end.
    // The flush tries to send it now rather than at the next turn of the loop.
    m_socket.write(QByteArray("\x8A\x80\0\0\0\0", 6));
    m_socket.flush();
    return m_socket.state() == QAbstractSocket::ConnectedState;
  }

 private:
  QTcpSocket m_socket;
};

QCborMap pathBody(const QString& path) {
  QCborMap body;
  body.insert(QStringLiteral("p"), path);
  return body;
}

// Callers pass a write id of their own for each batch, such as "pad" or "r0b3", and the operations
// travel together in one request, which is what makes a batch.
QCborMap commitOf(std::vector<docdb::WriteOp> ops, const QString& writeId) {
  QCborMap commit;
  commit.insert(QStringLiteral("w"), writeId);
  commit.insert(QStringLiteral("o"), docdb::wire::encodeWrites(ops));
  return commit;
}

struct Account {
  QString uid;
  QString token;
};

// If the call fails, both fields are empty strings, as call then returns an empty map.
Account signUp(Client& client, const QString& email) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), QStringLiteral("password123"));
  const QCborMap session = client.call("auth.signUp", body);
  return Account{session.value("uid").toString(), session.value("idToken").toString()};
}

// A callable's name travels under "n" and its arguments under "d", and its result comes back under
// "v". A failed call gives an empty team id.
QString createTeam(Client& client, const Account& account) {
  QCborMap data;
  data.insert(QStringLiteral("name"), QStringLiteral("Bench"));
  data.insert(QStringLiteral("sport"), QStringLiteral("hockey"));
  data.insert(QStringLiteral("seasonName"), QStringLiteral("Spring"));
  QCborMap call;
  call.insert(QStringLiteral("n"), QStringLiteral("createTeam"));
  call.insert(QStringLiteral("d"), data);
  return client.call("call", call, account.token).value("v").toMap().value("teamId").toString();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void memoryUnderSlowClients() {
  Server server(R"({"silenceTimeoutMs": 4000})");
  Client owner(server.url);
  const Account coach = signUp(owner, "coach@example.com");
  const QString teamId = createTeam(owner, coach);
  const QString big = "teams/" + teamId + "/unread/" + coach.uid;
  std::vector<docdb::WriteOp> pad;
  pad.push_back(docdb::makeSetOp(big, {{"count", 0}, {"pad", QString(900 * 1000, QLatin1Char('x'))}}, {}));
  owner.call("commit", commitOf(std::move(pad), "pad"), coach.token);
  // Taken after the large document is stored, so sign-up, the team and the document count towards
  // the base and not towards the slow clients.
  const double before = server.residentMiB();
  std::vector<QByteArray> reads;
  // The same ids go out in each of the ten frames, which does no harm because these clients never
  // match a reply to a request.
  for (quint64 id = 1; id <= 100; ++id)
    reads.push_back(remote::encodeRequest(remote::Request{id, "doc.get", std::nullopt, pathBody(big)}));
  const QByteArray bundle = remote::bundleRequests(coach.token, reads);
  const QByteArray masked = Bare::header(quint64(bundle.size())) + bundle;
  std::vector<std::unique_ptr<Bare>> clients;
  for (int i = 0; i < 100; ++i) {
    clients.push_back(std::make_unique<Bare>(server.url));
    // Ten frames of a hundred reads ask for 1,000 copies of a 0.9 MB document, about 900 MB of
    // replies for each connection. The bytes are only queued here and leave as the loop turns.
    for (int f = 0; f < 10; ++f) clients.back()->write(masked);
  }
  // Half of them stop one byte short of a 512 KiB frame's end, half after
  // eleven 512 KiB fragments of a message that never ends.
  const qint64 frame = 512 * 1024;
  for (int i = 0; i < 100; ++i) {
    clients.push_back(std::make_unique<Bare>(server.url));
    if (i % 2 == 0) {
      // The header announces 524,288 bytes and 524,287 follow, so the server has to wait for a
      // last byte that never comes.
      clients.back()->write(Bare::header(quint64(frame)) + QByteArray(frame - 1, 'x'));
      continue;
    }
    // The first fragment is binary with the final bit clear and the rest are continuations, also
    // not final. Eleven of 512 KiB make 5.5 MiB of a message the server cannot yet deliver.
    for (int f = 0; f < 11; ++f)
      clients.back()->write(Bare::header(quint64(frame), f == 0 ? char(0x02) : char(0x00)) + QByteArray(frame, 'x'));
  }
  double peak = before;
  QElapsedTimer timer;
  timer.start();
  // Each turn samples the memory and also moves the queued bytes, so the peak is the highest
  // sample seen between turns. It ends early once no client is connected. The check stops at the
  // first client still connected, so the rest are not probed in that turn.
  pump(
      [&] {
        peak = std::max(peak, server.residentMiB());
        return std::none_of(clients.begin(), clients.end(), [](auto& c) { return c->connected(); });
      },
      20000);
  // Probes every client once more, as the check above may have stopped early.
  const auto open = std::count_if(clients.begin(), clients.end(), [](auto& c) { return c->connected(); });
  say(QStringLiteral("200 slow clients: resident %1 MiB before, peak %2 MiB, %3 MiB after; %4 still connected "
                     "after %5 s")
          .arg(before, 0, 'f', 1)
          .arg(peak, 0, 'f', 1)
          .arg(server.residentMiB(), 0, 'f', 1)
          .arg(open)
          .arg(double(timer.elapsed()) / 1000, 0, 'f', 1));
}

// Sequential reads of one app, with or without a flood beside it.
std::vector<double> readWaits(Client& app, const Account& account, int count) {
  std::vector<double> waits;
  for (int i = 0; i < count; ++i) {
    QElapsedTimer timer;
    timer.start();
    // The next read goes out only after this one is over, so one is in flight at a time. The
    // reply's content is not looked at, only how long the wait took.
    app.wait(app.send("doc.get", pathBody("users/" + account.uid), account.token));
    waits.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return waits;
}

void waitBehindAFlood() {
  Server server;
  Client owner(server.url);
  const Account coach = signUp(owner, "coach@example.com");
  const QString teamId = createTeam(owner, coach);
  Client app(server.url);
  // Measured before the flood's connection exists, on the same server, app and document as the
  // flooded reads, so that the flood is the difference between the two sets.
  const std::vector<double> alone = readWaits(app, coach, 300);
  Client flood(server.url);
  const std::vector<QCborMap> deletes(1024, pathBody("teams/" + teamId));
  std::vector<quint64> outstanding;
  // Only the last id of each bundle is kept, and its reply stands for the whole bundle being
  // answered.
  for (int f = 0; f < 3; ++f) outstanding.push_back(flood.sendBundle("doc.deleteTree", deletes, std::nullopt).back());
  // Keep three bundles in flight while the app reads.
  std::vector<double> flooded;
  int bundles = 0;
  for (int i = 0; i < 300; ++i) {
    // Replies to the flood arrive while readWaits turns the loop. An answered bundle is replaced
    // in place through the reference, so three stay outstanding throughout. Reading one at a time
    // below gives this top-up a chance between any two samples.
    for (quint64& last : outstanding) {
      if (flood.take(last)) {
        last = flood.sendBundle("doc.deleteTree", deletes, std::nullopt).back();
        ++bundles;
      }
    }
    const std::vector<double> one = readWaits(app, coach, 1);
    flooded.push_back(one.front());
  }
  say(QStringLiteral("a well-behaved app's reads, alone: median %1 ms, longest %2 ms; beside a flood of bundles of "
                     "1,024 requests (%3 bundles answered meanwhile): median %4 ms, p99 %5 ms, longest %6 ms")
          .arg(percentile(alone, 0.5), 0, 'f', 2)
          .arg(percentile(alone, 1), 0, 'f', 2)
          .arg(bundles)
          .arg(percentile(flooded, 0.5), 0, 'f', 2)
          .arg(percentile(flooded, 0.99), 0, 'f', 2)
          .arg(percentile(flooded, 1), 0, 'f', 2));
}

// 20 connections each send a bundle of 300 sign-ups, from the app's own
// address or from another.
std::vector<double> signInsBesideAFlood(Server& server, Client& app, const QCborMap& credentials,
                                        const QHostAddress& floodFrom, int round) {
  // The connections live in this vector until the sign-ins are measured, and close when the
  // function returns.
  std::vector<std::unique_ptr<Bare>> floods;
  for (int c = 0; c < 20; ++c) {
    floods.push_back(std::make_unique<Bare>(server.url, floodFrom));
    std::vector<QByteArray> signUps;
    for (quint64 i = 0; i < 300; ++i) {
      QCborMap body;
      // Round, connection and number make each address unique, as in f1-19-299, so the second
      // flood does not repeat sign-ups of the first.
      body.insert(QStringLiteral("email"), QStringLiteral("f%1-%2-%3@example.com").arg(round).arg(c).arg(i));
      body.insert(QStringLiteral("password"), QStringLiteral("password123"));
      signUps.push_back(remote::encodeRequest(remote::Request{i + 1, "auth.signUp", std::nullopt, body}));
    }
    const QByteArray bundle = remote::bundleRequests(std::nullopt, signUps);
    floods.back()->write(Bare::header(quint64(bundle.size())) + bundle);
  }
  // The condition never holds, so pump turns the loop for its full 200 ms and the queued bundles
  // go out before the first sign-in is timed.
  pump([] { return false; }, 200);  // the frames arrive
  std::vector<double> waits;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer timer;
    timer.start();
    app.wait(app.send("auth.signIn", credentials));
    waits.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return waits;
}

void signInUnderASignUpFlood() {
  Server server;
  Client app(server.url);
  signUp(app, "keeper@example.com");
  QCborMap credentials;
  credentials.insert(QStringLiteral("email"), QStringLiteral("keeper@example.com"));
  credentials.insert(QStringLiteral("password"), QStringLiteral("password123"));
  std::vector<double> alone;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    app.wait(app.send("auth.signIn", credentials));
    alone.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  // Both floods run on the same server, one after the other. The null address in the second leaves
  // Bare unbound, so the system picks the source as it does for the app.
  const std::vector<double> elsewhere = signInsBesideAFlood(server, app, credentials, QHostAddress("127.0.0.2"), 0);
  const std::vector<double> here = signInsBesideAFlood(server, app, credentials, QHostAddress(), 1);
  say(QStringLiteral("sign-in alone: median %1 ms, longest %2 ms; while 20 connections send 300 sign-ups each from "
                     "another address: median %3 ms, longest %4 ms; from the app's own address: median %5 ms, "
                     "longest %6 ms")
          .arg(percentile(alone, 0.5), 0, 'f', 1)
          .arg(percentile(alone, 1), 0, 'f', 1)
          .arg(percentile(elsewhere, 0.5), 0, 'f', 1)
          .arg(percentile(elsewhere, 1), 0, 'f', 1)
          .arg(percentile(here, 0.5), 0, 'f', 1)
          .arg(percentile(here, 1), 0, 'f', 1));
}

// Batches of ten roster entries, written until the server is killed.
void killDuringBatches(int rounds) {
  Server server;
  // Kept from the first start, so that each restart listens on the same port.
  const quint16 port = quint16(server.url.port());
  Account coach;
  QString season;
  {
    // The setup connection closes at the end of this block, before the first kill. The account and
    // the season path outlive it and serve all rounds, as the data folder is kept.
    Client owner(server.url);
    coach = signUp(owner, "coach@example.com");
    const QString teamId = createTeam(owner, coach);
    const QCborMap team = owner.call("doc.get", pathBody("teams/" + teamId), coach.token);
    const docdb::DocumentPtr doc = docdb::wire::decodeDocument(team.value("v"));
    season = "teams/" + teamId + "/seasons/" + doc->data.at("currentSeasonId").toString() + "/rosterEntries/";
  }
  // Written counts batches with all ten entries found, acknowledged or not, since a kill can fall
  // between storing a batch and answering it. A batch with one to nine entries is torn.
  int torn = 0, lost = 0, acknowledged = 0, written = 0, restarts = 0;
  for (int round = 0; round < rounds; ++round) {
    // Maps the id of each commit still in flight to its batch number. The acked list has one flag
    // per batch sent, so its size is also the next batch number.
    std::map<quint64, int> batchOf;
    std::vector<bool> acked;
    {
      Client writer(server.url);
      // Gives 100 to 399 ms, so the kill falls at a different point of the burst from round to
      // round.
      const int killAfterMs = 100 + int(QRandomGenerator::global()->bounded(300));
      QElapsedTimer timer;
      timer.start();
      while (timer.elapsed() < killAfterMs) {
        while (batchOf.size() < 20) {
          std::vector<docdb::WriteOp> ops;
          const int batch = int(acked.size());
          for (int i = 0; i < 10; ++i) {
            // Round 0, batch 3, entry 7 becomes r0b3m7. As the round is part of it, entries left
            // by earlier rounds cannot be mistaken for this round's.
            const QString uid = QStringLiteral("r%1b%2m%3").arg(round).arg(batch).arg(i);
            ops.push_back(docdb::makeSetOp(season + uid, {{"uid", uid}, {"displayName", "Bench"}}, {}));
          }
          batchOf[writer.send("commit", commitOf(std::move(ops), QStringLiteral("r%1b%2").arg(round).arg(batch)),
                              coach.token)] = batch;
          acked.push_back(false);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // An error reply frees its place among the twenty but leaves the batch unacknowledged.
        // Erasing returns the next position, which keeps the walk valid.
        for (auto it = batchOf.begin(); it != batchOf.end();) {
          const std::optional<remote::Reply> reply = writer.take(it->first);
          if (reply && !reply->error) acked[size_t(it->second)] = true;
          it = reply ? batchOf.erase(it) : std::next(it);
        }
      }
      // The writer is still connected with commits in flight, which is the moment under test. An
      // answer not taken by now leaves its batch counted as unacknowledged.
      server.killHard();
    }
    restarts += server.start(port) ? 1 : 0;
    Client reader(server.url);
    for (size_t batch = 0; batch < acked.size(); ++batch) {
      int present = 0;
      for (int i = 0; i < 10; ++i) {
        const QCborMap got = reader.call(
            "doc.get", pathBody(season + QStringLiteral("r%1b%2m%3").arg(round).arg(batch).arg(i)), coach.token);
        const QCborValue value = got.value("v");
        // A missing document, an error and a lost connection all count as absent. The array check
        // comes first, so only a value of the expected shape is decoded.
        present += value.isArray() && docdb::wire::decodeDocument(value) != nullptr;
      }
      // Four of ten entries found adds one to torn; if that batch was acknowledged, it adds one to
      // lost as well. None found is fine unless the batch was acknowledged.
      torn += present != 0 && present != 10;
      lost += acked[batch] && present != 10;
      acknowledged += acked[batch];
      written += present == 10;
    }
  }
  say(QStringLiteral("kill -9 during batched writes, %1 rounds: %2 restarts fine, %3 batches acknowledged, %4 "
                     "written, %5 torn, %6 acknowledged but lost")
          .arg(rounds)
          .arg(restarts)
          .arg(acknowledged)
          .arg(written)
          .arg(torn)
          .arg(lost));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to exist before any socket or process is used, since they need its event loop. Each
  // scenario then starts a server of its own, so none inherits another's data or load.
  QCoreApplication application(argc, argv);
  // ROUNDS of kill -9; 0 leaves them out.
  const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
  memoryUnderSlowClients();
  waitBehindAFlood();
  signInUnderASignUpFlood();
  // An argument that is not a number reads as 0 and so leaves this part out too.
  if (rounds > 0) killDuringBatches(rounds);
  return 0;
}
