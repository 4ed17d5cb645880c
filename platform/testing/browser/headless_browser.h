#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>
#include <memory>

namespace qv::platform::testing {

// A real browser for pages the backend serves: Debian's chromium, headless,
// in a fresh profile, driven over its DevTools protocol. Every wait runs the
// event loop, so a server in the test's own process keeps answering.
// The program is the setting QV_CHROMIUM, else `chromium` on PATH; without
// one the constructor throws, so a test that needs a browser fails.
class HeadlessBrowser {
 public:
  HeadlessBrowser();
  ~HeadlessBrowser();
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  // Navigates the page and waits until the new document has loaded.
  void open(const QUrl& url);
  // Runs a script in the page and answers its value (JSON); throws on a
  // script error.
  QJsonValue evaluate(const QString& script);
  // Presses the element the selector names as a person would (a mouse
  // click at its centre) and waits until the page it leads to has loaded.
  void clickAndWaitForPage(const QString& selector);
  // Types into the field the selector names (focus, then the text as key input).
  void typeInto(const QString& selector, const QString& text);

  QString title() { return evaluate(QStringLiteral("document.title")).toString(); }
  QString bodyText() { return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }

 private:
  QJsonObject command(const QString& method, const QJsonObject& params = {}, bool onPage = true);
  void waitForLoad(const QString& previousDocument);
  QString documentId();

  QTemporaryDir m_profile;
  QProcess m_process;
  std::unique_ptr<QWebSocket> m_socket;
  QString m_session;
  int m_nextId = 1;
  QList<QJsonObject> m_messages;
};

}  // namespace qv::platform::testing
