#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/async/stream.h"

class QNetworkAccessManager;

namespace qv::core::ui {

// Avatar photos by address, loaded once per run and kept in memory. A load
// that fails is not retried until someone asks again, or for a file of the
// backend's store, until the store's address moves. Such a file is asked
// for as it is kept ("/files/<name>") and loaded from the store's address
// in this run (`followFileOrigin`, file_address.h).
class AvatarPhotoCache : public QObject {
  Q_OBJECT

 public:
  static AvatarPhotoCache& instance();

  std::optional<QImage> cached(const QString& url) const;
  // Starts a load unless the photo is cached or already on its way.
  void request(const QString& url);
  void clear();
  // Where the backend's file store answers in this run, asked at each load;
  // each value of `moves` (the address once a server names it, or another
  // one after reconnecting) asks again for the files whose load failed.
  void followFileOrigin(std::function<QUrl()> origin, platform::async::Stream<QUrl> moves);

 signals:
  void loaded(const QString& url);
  void failed(const QString& url);

 private:
  AvatarPhotoCache();

  QNetworkAccessManager* m_network;
  std::function<QUrl()> m_fileOrigin;
  platform::async::Subscription m_originMoves;
  QHash<QString, QImage> m_images;
  QSet<QString> m_pending;
  QSet<QString> m_failed;
};

}  // namespace qv::core::ui
