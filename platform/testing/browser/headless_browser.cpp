/*
 * Starts a Chromium process, reads the DevTools address it writes into its profile, and drives one
 * page over a WebSocket. Each command carries its own id; incoming messages are queued in
 * m_messages, where the sender looks for the reply with that id. Scripts, typing, clicks and
 * navigation all go through this one path. Waiting for a reply spins a local event loop, because
 * the socket delivers messages only through it. Failures are thrown as std::runtime_error.
 */
#include "platform/testing/browser/headless_browser.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace qv::platform::testing {

namespace {

// Limits a single wait, not a whole operation: opening a page runs several waits, each with its
// own limit.
constexpr int kWaitMs = 30000;

// Runs the event loop until `done` holds; false when the time ran out.
bool runUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
  QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  // The condition is tested before the deadline, so one that already holds succeeds even when the
  // time is up.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Wakes the loop after 10 ms at the latest, since exec would otherwise not return to test the
    // condition again.
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

QString browserProgram() {
  const QString setting = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_CHROMIUM"));
  // Taken without a check, so a wrong path shows only when the process fails to start.
  if (!setting.isEmpty()) return setting;
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  throw std::runtime_error("no chromium: install it (scripts/install-deps) or name it in QV_CHROMIUM");
}

// A script's string literal of `text`.
QString jsString(const QString& text) {
  // The text is wrapped in an array to get JSON's escaping, then the brackets are cut off: a"b
  // becomes ["a\"b"] and ends as "a\"b", quotes included.
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

}  // namespace

HeadlessBrowser::HeadlessBrowser() {
  if (!m_profile.isValid()) fail(QStringLiteral("no folder for the browser's profile"));
  // Port 0 lets the system pick a free port, so browsers can run side by side; the chosen port is
  // read from the profile below.
  QStringList arguments{QStringLiteral("--headless"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--disable-quic"),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--no-proxy-server"),
                        QStringLiteral("--remote-debugging-port=0"),
                        QStringLiteral("--user-data-dir=") + m_profile.path()};
  // Chromium's sandbox refuses to start as root (CI containers).
  if (::geteuid() == 0) arguments << QStringLiteral("--no-sandbox");
  arguments << QStringLiteral("about:blank");
  m_process.setProgram(browserProgram());
  m_process.setArguments(arguments);
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.start();
  if (!m_process.waitForStarted(kWaitMs)) fail(QStringLiteral("chromium did not start: ") + m_process.errorString());

  // The browser names its DevTools address in the profile once it listens.
  QFile portFile(m_profile.filePath(QStringLiteral("DevToolsActivePort")));
  QStringList lines;
  // An ended process also stops the wait, so a crash at startup is reported at once. The line
  // count checked afterwards tells that case from success, and a file still lacking its second
  // line is read again.
  const bool listening = runUntil([&] {
    if (m_process.state() == QProcess::NotRunning) return true;
    if (!portFile.open(QIODevice::ReadOnly)) return false;
    lines = QString::fromUtf8(portFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    portFile.close();
    return lines.size() >= 2;
  });
  if (!listening || lines.size() < 2) {
    fail(QStringLiteral("chromium did not open its DevTools port: ") +
         QString::fromUtf8(m_process.readAllStandardError()).right(2000));
  }
  m_socket = std::make_unique<QWebSocket>();
  m_socket->setProxy(QNetworkProxy::NoProxy);
  QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived,
                   [this](const QString& text) { m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
  m_socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(lines[0].trimmed(), lines[1].trimmed())));
  if (!runUntil([&] { return m_socket->state() == QAbstractSocket::ConnectedState; }))
    fail(QStringLiteral("no DevTools connection: ") + m_socket->errorString());

  // Sent to the browser itself, as no page session exists yet. With flatten, page commands then
  // share this socket and are told apart by sessionId.
  const QJsonObject target = command(QStringLiteral("Target.createTarget"), {{"url", "about:blank"}}, false);
  const QJsonObject attached = command(QStringLiteral("Target.attachToTarget"),
                                       {{"targetId", target.value("targetId")}, {"flatten", true}}, false);
  m_session = attached.value("sessionId").toString();
  if (m_session.isEmpty()) fail(QStringLiteral("chromium attached no page session"));
}

HeadlessBrowser::~HeadlessBrowser() {
  if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
    // Sent directly rather than through command, which waits for a reply and can throw, and a
    // throw here would end the program.
    const QJsonObject close{{"id", m_nextId++}, {"method", "Browser.close"}};
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(close).toJson(QJsonDocument::Compact)));
    m_socket->flush();
  }
  // The process must be gone before the members are destroyed, because the profile folder it
  // writes to is deleted with them.
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

QJsonObject HeadlessBrowser::command(const QString& method, const QJsonObject& params, bool onPage) {
  const int id = m_nextId++;
  QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  if (onPage) message.insert("sessionId", m_session);
  m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
  QJsonObject answer;
  const bool answered = runUntil([&] {
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
      // A message without an id reads as 0, which matches no command since ids start at 1.
      if (m_messages[i].value("id").toInt() != id) continue;
      answer = m_messages.takeAt(i);
      return true;
    }
    // Events (no id) are not needed: drop them so they do not pile up.
    m_messages.removeIf([](const QJsonObject& m) { return !m.contains("id"); });
    // Ends the wait with an empty answer, which the check below turns into a failure. The queue is
    // searched first, so a reply that arrived before the exit still counts.
    return m_process.state() == QProcess::NotRunning;
  });
  if (!answered || answer.isEmpty()) fail(QStringLiteral("chromium did not answer ") + method);
  if (answer.contains("error")) {
    fail(method + QStringLiteral(" failed: ") +
         QString::fromUtf8(QJsonDocument(answer.value("error").toObject()).toJson(QJsonDocument::Compact)));
  }
  return answer.value("result").toObject();
}

QJsonValue HeadlessBrowser::evaluate(const QString& script) {
  const QJsonObject result =
      command(QStringLiteral("Runtime.evaluate"), {{"expression", script}, {"returnByValue", true}});
  if (result.contains("exceptionDetails")) {
    fail(QStringLiteral("script failed: ") + script + QStringLiteral(": ") +
         QString::fromUtf8(QJsonDocument(result.value("exceptionDetails").toObject()).toJson(QJsonDocument::Compact)));
  }
  // The outer result belongs to the command, the inner one describes the script's value. A script
  // yielding undefined has no value entry, so toBool gives false and toString an empty string.
  return result.value("result").toObject().value("value");
}

// Marks the current document, so a load is seen as a document without the mark.
QString HeadlessBrowser::documentId() {
  // Repeated calls on one document return the same mark, because one already set is kept.
  return evaluate(QStringLiteral("window.__qvDocument = window.__qvDocument || String(Math.random())")).toString();
}

void HeadlessBrowser::waitForLoad(const QString& previousDocument) {
  // With the mark 0.42, the old document compares equal and gives false; a new one has no mark, so
  // it gives true once complete. The action before must therefore lead to a new document, not just
  // to another place in the same one.
  const QString loaded =
      QStringLiteral("document.readyState === 'complete' && window.__qvDocument !== '%1'").arg(previousDocument);
  const bool done = runUntil([&] {
    try {
      return evaluate(loaded).toBool();
    } catch (const std::runtime_error&) {
      return false;  // between two documents a script has nowhere to run
    }
  });
  if (!done) fail(QStringLiteral("the page did not load"));
}

void HeadlessBrowser::open(const QUrl& url) {
  // Read before navigating: taken later, it could mark the new document, which would then pass for
  // the old one.
  const QString before = documentId();
  command(QStringLiteral("Page.navigate"), {{"url", url.toString(QUrl::FullyEncoded)}});
  waitForLoad(before);
}

void HeadlessBrowser::typeInto(const QString& selector, const QString& text) {
  // The text goes to whatever has the focus, so the script also confirms that the element really
  // took it; a plain div, for example, does not.
  const QString focus = QStringLiteral(
                            "(() => { const e = document.querySelector(%1); if (!e) return false; "
                            "e.focus(); return document.activeElement === e; })()")
                            .arg(jsString(selector));
  if (!evaluate(focus).toBool()) fail(QStringLiteral("nothing to type into at ") + selector);
  command(QStringLiteral("Input.insertText"), {{"text", text}});
}

void HeadlessBrowser::clickAndWaitForPage(const QString& selector) {
  // The centre is in viewport coordinates, as the mouse events expect: left 100 and width 40 give
  // x 120. Nothing scrolls here, so the element must already be in view.
  const QJsonValue box = evaluate(QStringLiteral("(() => { const e = document.querySelector(%1); if (!e) return null; "
                                                 "const r = e.getBoundingClientRect(); "
                                                 "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                      .arg(jsString(selector)));
  if (!box.isArray()) fail(QStringLiteral("nothing to click at ") + selector);
  const QString before = documentId();
  // A click arises only from the press and the release together, both at the same point.
  for (const char* type : {"mousePressed", "mouseReleased"}) {
    command(QStringLiteral("Input.dispatchMouseEvent"), {{"type", QString::fromLatin1(type)},
                                                         {"x", box.toArray()[0]},
                                                         {"y", box.toArray()[1]},
                                                         {"button", "left"},
                                                         {"clickCount", 1}});
  }
  waitForLoad(before);
}

}  // namespace qv::platform::testing
