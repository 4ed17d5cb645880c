#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/task.h"

namespace qv::core::ui {
class Pressable;
}

namespace qv::chat {

// A chat photo on black, fitted whole and centred; the wheel zooms about
// the pointer (up to 5 times), a drag pans a zoomed photo, a double click
// fits it again, and the close mark at the top right closes the dialog.
class ImageViewerDialog : public QWidget {
  Q_OBJECT

 public:
  explicit ImageViewerDialog(QString url, QWidget* parent = nullptr);

  bool hasImage() const { return m_image.has_value(); }
  double zoom() const { return m_zoom; }
  // Where the photo is drawn.
  QRectF imageGeometry() const;
  core::ui::Pressable* closeButton() const { return m_close; }

  // Zooms by the factor about the point, kept within 1..5 times the fit.
  void zoomAbout(const QPointF& point, double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void keepInView();

  QString m_url;
  std::optional<QImage> m_image;
  double m_zoom = 1;
  QPointF m_pan;  // of the photo's centre from the view's
  QPointF m_dragFrom;
  core::ui::Pressable* m_close;
};

// Opens the viewer over the context's window: a black barrier at alpha DD
// and an opaque black full-screen frame. Completes when it is closed.
platform::async::Task<> showImageViewerDialog(QWidget* context, QString url);

}  // namespace qv::chat
