// The feed download against a small HTTP server on loopback, and the
// updater's checks over a recording window.
#include "platform/updater/updater.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/async/task.h"
#include "platform/testing/qt_printers.h"
#include "platform/updater/feed/updater_error.h"
#include "platform/updater/feed_download.h"
#include "platform/updater/standard_updater_controller.h"
#include "platform/updater/update_window.h"

namespace qv::platform::updater {
namespace {

// Answers every request with one fixed response, then closes.
class OneAnswerServer {
 public:
  OneAnswerServer() {
    // No port is given, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = m_server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        m_request += socket->readAll();
        // The request may come in pieces; nothing is answered until the blank line that ends its
        // headers is in.
        if (!m_request.contains("\r\n\r\n")) return;
        ++requests;
        socket->write(response);
        // Closes once the pending bytes are written. For an answer without a Content-Length, the
        // close is what marks the end of the body.
        socket->disconnectFromHost();
      });
    });
  }
  QUrl url(const QString& path = QStringLiteral("/appcast.xml")) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
  }
  // With declareLength false the client can't know the size beforehand and has to count the bytes
  // as they come.
  void answer(int status, const QByteArray& body, bool declareLength = true) {
    response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n";
    if (declareLength) response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "\r\n" + body;
  }

  QByteArray response;
  int requests = 0;

 private:
  QTcpServer m_server;
  QByteArray m_request;
};

// Runs the download to its end and gives the UpdaterError's code, or "ok" when nothing was thrown.
// Another kind of exception passes through and fails the test.
QString failureCode(async::Task<QByteArray> task) {
  try {
    async::waitFor(std::move(task));
  } catch (const UpdaterError& error) {
    return error.code();
  }
  return QStringLiteral("ok");
}

// One release, 1.2.0: newer than the 1.1.9 and equal to the 1.2.0 that the tests below name as
// running.
const QByteArray kFeed =
    "<rss><channel><item><title>Quorvale 1.2.0</title>"
    "<enclosure url=\"https://quorvale.app/downloads/Quorvale.dmg\" version=\"1.2.0\"/></item></channel></rss>";

TEST(FeedDownloadTest, OnlyHttpsOrLoopbackAndNeverPastTheCap) {
  EXPECT_TRUE(isAllowedFeedUrl(QUrl("https://quorvale.app/appcast.xml")));
  EXPECT_TRUE(isAllowedFeedUrl(QUrl("http://127.0.0.1:8080/appcast.xml")));
  EXPECT_TRUE(isAllowedFeedUrl(QUrl("http://localhost/appcast.xml")));
  EXPECT_FALSE(isAllowedFeedUrl(QUrl("http://quorvale.app/appcast.xml")));
  EXPECT_FALSE(isAllowedFeedUrl(QUrl("file:///etc/passwd")));
  EXPECT_FALSE(isAllowedFeedUrl(QUrl("ftp://quorvale.app/appcast.xml")));

  QNetworkAccessManager network;
  // Keeps a proxy configured on the machine from coming between the test and its loopback server.
  network.setProxy(QNetworkProxy::NoProxy);
  EXPECT_EQ(failureCode(downloadFeed(QUrl("http://quorvale.app/appcast.xml"), network)), "insecure-feed");

  OneAnswerServer server;
  server.answer(200, kFeed);
  EXPECT_EQ(async::waitFor(downloadFeed(server.url(), network)), kFeed);

  // The feed is far longer than 16 bytes. The first answer declares its length, so the declared
  // size is already past the cap; the second leaves it out, so the received bytes have to trip it.
  const FeedDownloadLimits small{.maxBytes = 16};
  EXPECT_EQ(failureCode(downloadFeed(server.url(), network, small)), "feed-too-large");
  server.answer(200, kFeed, false);
  EXPECT_EQ(failureCode(downloadFeed(server.url(), network, small)), "feed-too-large");
  server.answer(404, "missing");
  EXPECT_EQ(failureCode(downloadFeed(server.url(), network)), "download-failed");
}

// Notes each call as a short string in the order it came, so a test can compare the whole sequence
// and see that nothing else was shown.
class RecordingDriver final : public UpdaterUserDriver {
 public:
  void showChecking() override { shown << QStringLiteral("checking"); }
  void showUpToDate(const QString& version) override { shown << QStringLiteral("up to date ") + version; }
  void showUpdateFound(const AppcastItem& update) override { shown << QStringLiteral("found ") + update.versionText; }
  void showCheckFailed(const QString&) override { shown << QStringLiteral("failed"); }
  QStringList shown;
};

// Starts with no feed, which leaves the updater on its configured one until a test sets an
// address.
class FixedDelegate final : public UpdaterDelegate {
 public:
  std::optional<QString> feedUrlString() const override { return feed; }
  std::optional<QString> feed;
};

// Starts a check and waits for its end. The signal is connected before the check starts, so it
// can't be missed.
void runCheck(Updater& updater, bool interactive) {
  QEventLoop loop;
  QObject::connect(&updater, &Updater::checkFinished, &loop, &QEventLoop::quit);
  interactive ? updater.checkForUpdates() : updater.checkForUpdatesInBackground();
  // A check that ended before the call returned has already sent its signal, and a quit before
  // exec is lost; entering the loop then would hang the test.
  if (updater.checking()) loop.exec();
}

TEST(UpdaterTest, ABackgroundCheckShowsOnlyANewerReleaseAnInteractiveOneShowsItsProgressAndResult) {
  OneAnswerServer server;
  server.answer(200, kFeed);
  RecordingDriver driver;
  FixedDelegate delegate;
  // The running version equals the feed's, so a check that succeeds finds nothing newer.
  StandardUpdaterController controller(
      true, &delegate, {.configuredFeed = server.url(QStringLiteral("/configured")), .runningVersion = "1.2.0"},
      &driver);
  Updater& updater = controller.updater();

  runCheck(updater, false);
  EXPECT_EQ(updater.lastOutcome()->feed, server.url(QStringLiteral("/configured")));
  // Being up to date is recorded in lastOutcome but not shown, since nobody asked for this check.
  EXPECT_TRUE(driver.shown.isEmpty());

  // The delegate is asked again at each check, so an address set between two checks takes effect
  // without a new updater.
  delegate.feed = server.url().toString();
  runCheck(updater, true);
  EXPECT_EQ(updater.lastOutcome()->feed, server.url());
  EXPECT_EQ(driver.shown, (QStringList{"checking", "up to date 1.2.0"}));

  // An answer with status 200 that is no feed: the download succeeds and the parsing fails.
  server.answer(200, "<html/>");
  runCheck(updater, false);
  EXPECT_EQ(updater.lastOutcome()->kind, UpdateCheckOutcome::Kind::failed);
  runCheck(updater, true);
  // The first two entries are from the earlier interactive check. The background failure between
  // them added none, so the new pair starts at index 2.
  EXPECT_EQ(driver.shown.mid(2), (QStringList{"checking", "failed"}));

  // Plain http to a host that is not loopback, so the check fails on the address; the message has
  // to name https as what is missing.
  delegate.feed = QStringLiteral("http://quorvale.app/appcast.xml");
  runCheck(updater, false);
  EXPECT_TRUE(updater.lastOutcome()->failure.contains("https")) << updater.lastOutcome()->failure.toStdString();
}

TEST(UpdaterTest, ANewerReleaseIsOfferedAndAnUnstartedUpdaterDoesNothing) {
  OneAnswerServer server;
  server.answer(200, kFeed);
  RecordingDriver driver;
  // A newer release is waiting here, so the silence that follows comes from the updater not being
  // started, not from being up to date.
  StandardUpdaterController idle(false, nullptr, {.configuredFeed = server.url(), .runningVersion = "1.1.9"}, &driver);
  idle.checkForUpdates();
  idle.updater().checkForUpdatesInBackground();
  EXPECT_FALSE(idle.updater().checking());
  // The count of answered requests shows that neither call reached the network.
  EXPECT_EQ(server.requests, 0);

  StandardUpdaterController controller(true, nullptr, {.configuredFeed = server.url(), .runningVersion = "1.1.9"},
                                       &driver);
  runCheck(controller.updater(), false);
  // A background check shows neither its start nor its progress, so the found release is the only
  // entry.
  EXPECT_EQ(driver.shown, QStringList{"found 1.2.0"});
}

// The window answers over the app's window, sized to what it says: a
// heading and a line of detail, never a bare strip at the screen's corner.
TEST(UpdateWindowTest, ItAnswersOverTheActiveWindowWithAHeadingAndItsDetail) {
  QWidget app;
  app.setGeometry(100, 100, 1100, 800);
  app.show();
  // present() looks up the active window when it is called and places itself over that one, so the
  // app's window has to be active before the first message.
  QApplication::setActiveWindow(&app);
  UpdateWindow window;
  window.showCheckFailed(QStringLiteral("Host updates.example not found"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.heading(), "Couldn't check for updates");
  EXPECT_EQ(window.message(), "Host updates.example not found");
  EXPECT_FALSE(window.downloadButton()->isVisible());
  EXPECT_GE(window.width(), UpdateWindow::kTextWidth);
  EXPECT_GT(window.height(), 100);
  // Halving widths and heights in whole pixels can shift the centre slightly, hence a small
  // tolerance instead of equality.
  EXPECT_LE((window.frameGeometry().center() - app.frameGeometry().center()).manhattanLength(), 4);

  AppcastItem release;
  release.versionText = QStringLiteral("1.3.0");
  release.downloadUrl = QUrl(QStringLiteral("https://updates.example/Quorvale.dmg"));
  // The release has no title, so the heading is made from the app's name and versionText.
  window.showUpdateFound(release);
  EXPECT_EQ(window.heading(), "Quorvale 1.3.0 is available");
  EXPECT_TRUE(window.downloadButton()->isVisible());
  EXPECT_EQ(window.closeButton()->text(), "Not now");
}

}  // namespace
}  // namespace qv::platform::updater
