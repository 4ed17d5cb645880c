#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace qv::core::ui {

// Avatar photos by address, loaded once per run and kept in memory. A load
// that fails is not retried until someone asks again. A file of the
// backend's store is asked for as it is kept ("/files/<name>") and loaded
// from the store's address in this run (`setFileOrigin`, file_address.h).
class AvatarPhotoCache : public QObject {
  Q_OBJECT

 public:
  static AvatarPhotoCache& instance();

  std::optional<QImage> cached(const QString& url) const;
  // Starts a load unless the photo is cached or already on its way.
  void request(const QString& url);
  void clear();
  // Where the backend's file store answers in this run; asked at each load.
  void setFileOrigin(std::function<QUrl()> origin);

 signals:
  void loaded(const QString& url);
  void failed(const QString& url);

 private:
  AvatarPhotoCache();

  QNetworkAccessManager* m_network;
  std::function<QUrl()> m_fileOrigin;
  QHash<QString, QImage> m_images;
  QSet<QString> m_pending;
};

}  // namespace qv::core::ui
