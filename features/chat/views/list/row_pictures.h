#pragma once

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class QPainter;
class QRectF;

namespace qv::chat {

// The pictures painted rows show (people's photos, link previews), through
// the app's photo cache: a picture not loaded yet is asked for once, one
// that failed is not asked for again while the view lives (a box or the
// initials stay), and `changed` tells the view to paint again when one
// lands. Only http and https addresses are loaded.
class RowPictures : public QObject {
  Q_OBJECT

 public:
  explicit RowPictures(QObject* parent = nullptr);

  std::optional<QImage> picture(const QString& url) const;

 signals:
  void changed();

 private:
  mutable QSet<QString> m_asked;
  QSet<QString> m_failed;
};

// The image scaled to cover the box, centred and cut to its rounded corners.
void paintCoverPicture(QPainter& painter, const QRectF& box, double radius, const QImage& image);

}  // namespace qv::chat
