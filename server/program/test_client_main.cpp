// quorvale-test-client: an app client in a process of its own, for the
// server program's tests. It reaches the server named on its command line
// through the same default backend app an app starts, and runs one command a
// line from stdin: "<tag> <command> <arguments...>", answering
// "<tag> ok [result]" or "<tag> error <code> <message>"; a listener answers
// each snapshot as "<tag> snapshot <json>", and "list" a collection as one
// JSON object of its readable documents by id. In JSON arguments the text
// "ts:now" stands for a timestamp of this moment and "ts:N" for N seconds
// after the epoch, as documents print their timestamps.
//
//   quorvale-test-client ws://127.0.0.1:PORT
#include <qcorosignal.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSocketNotifier>
#include <QTextStream>

#include <chrono>
#include <map>
#include <vector>

#include "core/backend/backend_app.h"
#include "core/time/date_time.h"
#include "core/ui/avatars/file_address.h"
#include "features/chat/data/chat_media_repository.h"
#include "features/dues/data/payment_repository.h"
#include "features/dues/models/payment_allocation.h"
#include "features/leagues/data/league_references.h"
#include "features/leagues/models/standings.h"
#include "platform/async/stream.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/docdb/database.h"
#include "platform/docdb/error.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace {

using namespace qv;
namespace docdb = platform::docdb;
namespace async = platform::async;

// Qt::endl flushes each line; without that an answer could sit in the buffer while the parent
// process waits for it on the pipe.
void say(const QString& line) {
  static QTextStream out(stdout);
  out << line << Qt::endl;
}

// Converts recursively, so the "ts:" forms work at any depth of an array or object.
docdb::Value fromJson(const QJsonValue& json) {
  switch (json.type()) {
    case QJsonValue::Bool: return docdb::Value(json.toBool());
    case QJsonValue::Double: {
      const double number = json.toDouble();
      // JSON has one number type, so whole numbers become integers and the rest doubles: 3 and 3.0
      // both give the integer 3, 2.5 stays a double.
      if (number == double(qint64(number))) return docdb::Value(qint64(number));
      return docdb::Value(number);
    }
    case QJsonValue::String: {
      const QString text = json.toString();
      if (text == QStringLiteral("ts:now"))
        return docdb::Value(docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now()));
      bool number = false;
      // The flag stays false unless the text after "ts:" is a whole number, so "ts:90" is 90
      // seconds after the epoch while "ts:soon" stays an ordinary string.
      const qint64 seconds = text.startsWith(QStringLiteral("ts:")) ? text.mid(3).toLongLong(&number) : 0;
      if (number) return docdb::Value(docdb::Timestamp{seconds, 0});
      return docdb::Value(text);
    }
    case QJsonValue::Array: {
      docdb::Array out;
      for (const QJsonValue& element : json.toArray()) out.push_back(fromJson(element));
      return docdb::Value(std::move(out));
    }
    case QJsonValue::Object: {
      docdb::Map out;
      const QJsonObject object = json.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) out[it.key()] = fromJson(it.value());
      return docdb::Value(std::move(out));
    }
    default: return docdb::Value(nullptr);
  }
}

// The way back from fromJson. Timestamps print whole seconds and drop the fraction, so a value
// written as "ts:now" reads back as "ts:N".
QJsonValue toJson(const docdb::Value& value) {
  switch (value.type()) {
    case docdb::ValueType::Boolean: return value.toBool();
    case docdb::ValueType::Integer: return value.toInteger();
    case docdb::ValueType::Double: return value.toDouble();
    case docdb::ValueType::String: return value.toString();
    case docdb::ValueType::Timestamp: return QStringLiteral("ts:%1").arg(value.toTimestamp().seconds);
    case docdb::ValueType::Array: {
      QJsonArray out;
      for (const docdb::Value& element : value.toArray()) out.append(toJson(element));
      return out;
    }
    case docdb::ValueType::Map: {
      QJsonObject out;
      for (const auto& [key, element] : value.toMap()) out.insert(key, toJson(element));
      return out;
    }
    // Null, and any value type without a case above, prints as JSON null.
    default: return QJsonValue();
  }
}

// QJsonDocument takes an object or an array at its top, so any other value comes out as "null".
// The compact form has no line breaks, which the one-line answers rely on.
QString compact(const QJsonValue& value) {
  if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  return QStringLiteral("null");
}

// Tells a missing document, "null", from an existing one without fields, "{}".
QString snapshotText(const docdb::DocumentSnapshot& snapshot) {
  return snapshot.exists() ? compact(toJson(docdb::Value(snapshot.data()))) : QStringLiteral("null");
}

// Text that is not a JSON object, broken JSON included, becomes an empty map and raises no error.
docdb::Map mapArgument(const QString& text) {
  return fromJson(QJsonDocument::fromJson(text.toUtf8()).object()).toMap();
}

QNetworkAccessManager& network() {
  static QNetworkAccessManager manager;
  return manager;
}

// Subscriptions by the tag of the command that opened them. They must outlive the coroutine that
// starts them, so they are kept here until main clears the map.
std::map<QString, async::Subscription>& listeners() {
  static std::map<QString, async::Subscription> all;
  return all;
}

// Runs one command and returns the text to print after "ok"; failures leave as exceptions for run
// to print. Both parameters are taken by value because the coroutine goes on after its caller's
// expression has ended, when a reference could dangle. A missing argument reads as an empty
// string, since QStringList::value gives a default past the end.
async::Task<QString> perform(QString tag, QStringList words) {
  core::BackendApp& app = core::BackendApp::defaultApp();
  const QString command = words.value(0);
  // The JSON argument is the rest of the line: it may hold spaces.
  const QString json = words.mid(2).join(QLatin1Char(' '));
  if (command == QStringLiteral("signUp")) {
    const QString email = words.value(1);
    const QString password = words.value(2);
    const platform::auth::UserCredential made = co_await app.auth().createUserWithEmailAndPassword(email, password);
    co_return made.user.uid;
  }
  if (command == QStringLiteral("signIn")) {
    const QString email = words.value(1);
    const QString password = words.value(2);
    const platform::auth::UserCredential signedIn = co_await app.auth().signInWithEmailAndPassword(email, password);
    co_return signedIn.user.uid;
  }
  if (command == QStringLiteral("signOut")) {
    co_await app.auth().signOut();
    co_return QString();
  }
  if (command == QStringLiteral("reset")) {
    const QString email = words.value(1);
    co_await app.auth().sendPasswordResetEmail(email);
    co_return QString();
  }
  if (command == QStringLiteral("token")) {
    const QString token = co_await app.auth().getIdToken();
    co_return token;
  }
  if (command == QStringLiteral("freshToken")) {
    // The argument true is the one difference from the token command above.
    const QString token = co_await app.auth().getIdToken(true);
    co_return token;
  }
  if (command == QStringLiteral("call")) {
    const platform::functions::HttpsCallable callable = app.functions().httpsCallable(words.value(1));
    // The request must be a JSON object; anything else is sent as an empty map.
    const QVariantMap request = QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
    const QVariantMap response = co_await callable.call(request);
    co_return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(response)).toJson(QJsonDocument::Compact));
  }
  // pay TEAM SEASON REQUEST CENTS: the signed-in member records a payment
  // of their own on one request, as the app's dues screen does.
  if (command == QStringLiteral("pay")) {
    // With nobody signed in the uid is empty, and the payment is still attempted with it.
    const QString uid = app.auth().currentUser() ? app.auth().currentUser()->uid : QString();
    const dues::PaymentRepository payments(app.firestore());
    std::vector<dues::PaymentAllocation> allocations{
        {.requestId = words.value(3), .amountCents = words.value(4).toLongLong()}};
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    const core::DateTime now = core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
    // The season, word 2, goes before the team, word 1, the reverse of their order on the command
    // line. Both are strings, so swapping them would still compile.
    async::Task<> recording =
        payments.recordAllocations(std::move(allocations), uid, std::nullopt, now, words.value(2), words.value(1), uid);
    co_await recording;
    co_return QString();
  }
  if (command == QStringLiteral("fileOrigin")) co_return app.fileStoreOrigin().toString();
  // fetch STORED: a stored file's address as the app shows it, loaded; "<status> <bytes>".
  if (command == QStringLiteral("fetch")) {
    const QUrl address = core::ui::shownFileAddress(words.value(1), app.fileStoreOrigin());
    const QNetworkRequest request(address);
    QNetworkReply* reply = network().get(request);
    // A reply that has already finished will not emit the signal again, so awaiting it then would
    // hang the command.
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    // The deletion waits for the event loop, and nothing below suspends, so the reply can still be
    // read in the next lines.
    reply->deleteLater();
    // A request that got no HTTP answer has no status attribute and reads as 0. Network failures
    // therefore show in the printed status and do not throw here.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    co_return QStringLiteral("%1 %2").arg(status).arg(reply->readAll().size());
  }
  // upload TEAM MESSAGE ATTACHMENT NAME TEXT: a file attachment's bytes
  // through the upload address the server hands out, as the chat sends one.
  if (command == QStringLiteral("upload")) {
    const chat::ChatMediaRepository media(app.functions());
    const chat::MessageThread thread = chat::MessageThread::ofTeam(words.value(1));
    // The address is granted for a text/plain file of the given name, and putUpload below sends
    // the same content type.
    async::Task<chat::UploadTarget> granting =
        media.createFileUploadUrl(thread, words.value(2), words.value(3), QStringLiteral("text/plain"), words.value(4));
    chat::UploadProgress unheard;
    const chat::UploadTarget target = co_await granting;
    // The content is word 5 alone, so it cannot hold spaces: "hello" is sent as five bytes.
    async::Task<> putting = chat::putUpload(network(), target.uploadUrl, app.fileStoreOrigin(), words.value(5).toUtf8(),
                                            QStringLiteral("text/plain"), std::move(unheard));
    co_await putting;
    co_return target.uploadUrl.toString();
  }
  // standings ORG SEASON: the season's standings as a member's app computes
  // them from the games it reads, "<team> <W>-<L>-<T> <points>" a row, ";" between.
  if (command == QStringLiteral("standings")) {
    // The filter is part of the query, so games of the organization's other seasons do not reach
    // computeStandings.
    const docdb::TypedQuery<leagues::LeagueGame> season =
        leagues::orgGamesCollection(app.firestore(), words.value(1))
            .where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, words.value(2));
    async::Task<docdb::TypedQuerySnapshot<leagues::LeagueGame>> reading = season.get();
    const docdb::TypedQuerySnapshot<leagues::LeagueGame> games = co_await reading;
    QStringList rows;
    for (const leagues::StandingRow& row : leagues::computeStandings(games.records(), {}))
      rows << QStringLiteral("%1 %2-%3-%4 %5")
                  .arg(row.name)
                  .arg(row.wins)
                  .arg(row.losses)
                  .arg(row.ties)
                  .arg(row.points());
    co_return rows.join(QLatin1Char(';'));
  }
  if (command == QStringLiteral("list")) {
    const docdb::CollectionReference collection = app.firestore().collection(words.value(1));
    const docdb::QuerySnapshot found = co_await collection.get();
    // Keyed by document id, so the printed object does not depend on the order in which the query
    // returns documents. An empty collection prints "{}".
    QJsonObject byId;
    for (const docdb::DocumentSnapshot& snapshot : found.docs())
      byId.insert(snapshot.id(), toJson(docdb::Value(snapshot.data())));
    co_return compact(byId);
  }
  // The commands from here on take a document path as their first argument. An unknown command
  // also passes this line before it reaches the throw at the end.
  const docdb::DocumentReference ref = app.firestore().doc(words.value(1));
  if (command == QStringLiteral("set")) {
    docdb::Map data = mapArgument(json);
    co_await ref.set(std::move(data));
    co_return QString();
  }
  if (command == QStringLiteral("update")) {
    docdb::FieldUpdates fields;
    // Each top-level key becomes one field update. A nested object is not taken apart:
    // {"a":{"b":1}} updates the field a with a whole map.
    for (const auto& [key, value] : mapArgument(json)) fields.emplace_back(docdb::FieldPath(key), value);
    co_await ref.update(std::move(fields));
    co_return QString();
  }
  if (command == QStringLiteral("increment")) {
    // Sends an increment by one, not a value computed here, so the command needs no read first.
    docdb::FieldUpdates bump{{docdb::FieldPath(words.value(2)), docdb::FieldValue::increment(qint64(1))}};
    co_await ref.update(std::move(bump));
    co_return QString();
  }
  if (command == QStringLiteral("get")) {
    const docdb::DocumentSnapshot snapshot = co_await ref.get();
    co_return snapshotText(snapshot);
  }
  if (command == QStringLiteral("listen")) {
    // The coroutine returns once the subscription is stored, so "ok" does not mean that a snapshot
    // has arrived. The callbacks copy the tag because they run after this coroutine and its
    // parameters are gone.
    listeners()[tag] = ref.snapshots().listen(
        [tag](const docdb::DocumentSnapshot& snapshot) { say(tag + " snapshot " + snapshotText(snapshot)); },
        [tag](std::exception_ptr error) {
          // An exception_ptr can be told apart by type just by rethrowing it. The catch-all below
          // keeps an unexpected error from escaping the callback.
          try {
            std::rethrow_exception(error);
          } catch (const docdb::DocDbError& failure) {
            say(tag + " listenError " + failure.codeName());
          } catch (...) {
            say(tag + " listenError unknown");
          }
        });
    co_return QString();
  }
  // run prints this as "<tag> error other unknown command".
  throw std::invalid_argument("unknown command");
}

// Handles one input line from start to answer, turning the known failures into an error line so
// that one failed command does not end the client. The line is taken by value because the
// coroutine outlives the call in main.
async::Task<> run(QString line) {
  QStringList words = line.split(QLatin1Char(' '));
  // The split yields at least one word, so takeFirst is valid; what remains has the command at
  // index 0 and its arguments from 1.
  const QString tag = words.takeFirst();
  try {
    const QString result = co_await perform(tag, words);
    // An empty result leaves a space after "ok", which a reader has to trim.
    say(tag + " ok " + result);
  } catch (const docdb::DocDbError& error) {
    say(tag + " error " + error.codeName() + " " + error.message());
  } catch (const platform::auth::AuthException& error) {
    say(tag + " error " + error.code() + " " + error.message());
  } catch (const platform::functions::FunctionsException& error) {
    // The general handler comes after the three specific ones so that it cannot take a failure
    // whose code they print.
    say(tag + " error " + error.code() + " " + error.message());
  } catch (const std::exception& error) {
    say(tag + " error other " + QString::fromUtf8(error.what()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    QTextStream(stderr) << "usage: quorvale-test-client ws://HOST:PORT" << Qt::endl;
    return 2;
  }
  core::BackendAppOptions options;
  options.server = core::BackendServer{QUrl(arguments[1]), {}};
  // The default app must exist before any input is handled, since perform fetches it for each
  // command.
  core::BackendApp::initializeDefault(options);

  // Bytes read but not yet ended by a newline. A read may stop in the middle of a line or of a
  // UTF-8 character, so text is decoded one whole line at a time.
  QByteArray pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero is the end of input, as when the parent closes the pipe, and a negative count is an
    // error. The notifier is switched off because a closed pipe stays readable and would keep
    // firing.
    if (got <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, got);
    qsizetype end;
    // One read can bring several lines, and each is handled before the next read.
    while ((end = pending.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending.left(end)).trimmed();
      pending.remove(0, end + 1);
      // Lines after "quit" are dropped, and commands still running are not waited for.
      if (line == QStringLiteral("quit")) {
        QCoreApplication::quit();
        return;
      }
      // Commands start without waiting for earlier ones, so they can overlap and answer in another
      // order; the tag shows which answer belongs to which command.
      if (!line.isEmpty()) async::spawn(run(line), QStringLiteral("a test command"));
    }
  });
  const int code = QCoreApplication::exec();
  // Drops the subscriptions while the app they came from still exists; the shutdown must come
  // after.
  listeners().clear();
  core::BackendApp::shutdownDefault();
  return code;
}
