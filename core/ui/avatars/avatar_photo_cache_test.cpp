/*
 * Runs the photo cache against a small HTTP server on this machine. The test first asks for a
 * store file while no origin is known, then names the server's address and waits for the retry to
 * succeed.
 */
#include "core/ui/avatars/avatar_photo_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/async/stream.h"

namespace qv::core::ui {
namespace {

// Serves one picture to every GET, whatever its path.
class PictureServer {
 public:
  PictureServer() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QBuffer buffer(&m_png);
    image.save(&buffer, "PNG");
    // Port 0 lets the system pick a free port, which origin() reads back.
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
          // Closes only after the pending bytes are written, so the picture isn't cut off.
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

 private:
  QTcpServer m_server;
  QByteArray m_png;
};

// A store file asked for before the server named where its store answers
// fails; once the address is named, it is asked for again and loads.
TEST(AvatarPhotoCacheTest, AStoreFileThatFailedLoadsOnceTheStoresAddressMoves) {
  PictureServer pictures;
  platform::async::StreamController<QUrl> moves;
  QUrl origin;
  AvatarPhotoCache& cache = AvatarPhotoCache::instance();
  cache.followFileOrigin([&origin] { return origin; }, moves.stream());
  QStringList failed;
  QStringList loaded;
  // Ties the two connections to this test: the cache outlives it, and the lists they write to do
  // not.
  QObject watcher;
  QObject::connect(&cache, &AvatarPhotoCache::failed, &watcher, [&](const QString& url) { failed << url; });
  QObject::connect(&cache, &AvatarPhotoCache::loaded, &watcher, [&](const QString& url) { loaded << url; });
  const QString stored = QStringLiteral("/files/late-origin-photo.png");

  cache.request(stored);
  // Can be checked without waiting, because a request with no valid address fails before it
  // returns.
  EXPECT_EQ(failed, QStringList{stored}) << "no address to load it from yet";
  // Set before the move is announced, since the retry reads the origin through the function given
  // above.
  origin = pictures.origin();
  moves.add(origin);
  EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.contains(stored); }, 10000));
  EXPECT_TRUE(cache.cached(stored).has_value());
  // The cache lives on after the test, so the function that refers to the local origin has to be
  // replaced before that variable goes.
  cache.followFileOrigin({}, platform::async::Stream<QUrl>::value(QUrl()));
  cache.clear();
}

}  // namespace
}  // namespace qv::core::ui
