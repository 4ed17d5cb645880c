/*
 * Shows one chat photo on black in a full-screen sheet, with zoom and pan. The photo comes from
 * the shared picture cache, at once or when its loaded signal names the address. What is drawn
 * follows from the view's size, m_zoom and m_pan through imageGeometry; wheel, drag and resize
 * change these and then have keepInView bound the pan.
 */
#include "features/chat/views/attachments/image_viewer_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/theme/icon.h"
#include "core/ui/avatars/avatar_photo_cache.h"
#include "core/ui/base/pressable.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::chat {

namespace {

constexpr double kMaxZoom = 5;
constexpr double kCloseIconSize = 24;
constexpr int kCloseTop = 40;
constexpr int kCloseRight = 16;

// The white close mark, with room around it to hit.
class CloseMark : public core::ui::Pressable {
 public:
  explicit CloseMark(QWidget* parent) : Pressable(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Close"));
    setFixedSize(int(kCloseIconSize) + 16, int(kCloseIconSize) + 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    core::paintIcon(painter, rect(), QStringLiteral("close"), Qt::white, kCloseIconSize);
  }
};

}  // namespace

ImageViewerDialog::ImageViewerDialog(QString url, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_close(new CloseMark(this)) {
  setObjectName(QStringLiteral("image_viewer_dialog"));
  m_close->setAction([this] { core::ui::closeNearestSheet(this); });
  core::ui::AvatarPhotoCache& pictures = core::ui::AvatarPhotoCache::instance();
  m_image = pictures.cached(m_url);
  if (!m_image) {
    connect(&pictures, &core::ui::AvatarPhotoCache::loaded, this, [this](const QString& loaded) {
      if (loaded != m_url) return;
      m_image = core::ui::AvatarPhotoCache::instance().cached(m_url);
      update();
    });
    // Requested after connecting, so an answer cannot slip by before the handler is there.
    pictures.request(m_url);
  }
}

QRectF ImageViewerDialog::imageGeometry() const {
  if (!m_image || m_image->isNull()) return {};
  const QSizeF shown = QSizeF(m_image->size()).scaled(size(), Qt::KeepAspectRatio) * m_zoom;
  // Taken from QRectF because QRect::center() works in whole pixels: for 800 it gives 399, not
  // 400.
  const QPointF centre = QRectF(rect()).center() + m_pan;
  return QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(), shown.height());
}

void ImageViewerDialog::zoomAbout(const QPointF& point, double factor) {
  const double next = std::clamp(m_zoom * factor, 1.0, kMaxZoom);
  // The point under the pointer stays under it.
  const QPointF centre = QRectF(rect()).center() + m_pan;
  // The distance from the point to the centre grows by the zoom ratio. From 1 to 2 about x = 0 in
  // a view 800 wide, the centre moves from 400 to 800 and the left edge stays at 0.
  m_pan += (centre - point) * (next / m_zoom - 1);
  // Set before keepInView, which measures the photo at the new zoom.
  m_zoom = next;
  keepInView();
  update();
}

// A photo smaller than the view stays centred on that axis; a larger one
// keeps its edges at or beyond the view's.
void ImageViewerDialog::keepInView() {
  const QRectF shown = imageGeometry();
  if (shown.isEmpty()) return;
  // A photo shown 1600 wide in a view of 800 may move 400 either way; one that fits gets 0, which
  // centres it.
  const double roomX = std::max(0.0, (shown.width() - width()) / 2);
  const double roomY = std::max(0.0, (shown.height() - height()) / 2);
  m_pan = QPointF(std::clamp(m_pan.x(), -roomX, roomX), std::clamp(m_pan.y(), -roomY, roomY));
}

void ImageViewerDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!m_image) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(imageGeometry(), *m_image);
}

void ImageViewerDialog::resizeEvent(QResizeEvent*) {
  keepInView();
  // The mark is 40 wide with 8 of room around its icon. Adding 8 here and taking 8 off the top
  // puts the icon itself 16 from the right and 40 from the top.
  m_close->move(width() - kCloseRight - m_close->width() + 8, kCloseTop - 8);
  m_close->raise();
}

void ImageViewerDialog::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel, so a notch zooms by 1.25 and finer devices by
  // a matching fraction.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) zoomAbout(event->position(), std::pow(1.25, steps));
  event->accept();
}

void ImageViewerDialog::mousePressEvent(QMouseEvent* event) {
  m_dragFrom = event->position();
  event->accept();
}

void ImageViewerDialog::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  m_pan += event->position() - m_dragFrom;
  // Moved along with the pointer, so each event adds just the step since the last one.
  m_dragFrom = event->position();
  keepInView();
  update();
}

void ImageViewerDialog::mouseDoubleClickEvent(QMouseEvent*) {
  m_zoom = 1;
  m_pan = {};
  update();
}

platform::async::Task<> showImageViewerDialog(QWidget* context, QString url) {
  auto* frame = new QWidget;
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, Qt::black);
  frame->setPalette(palette);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ImageViewerDialog(std::move(url)));
  // Built before the co_await, which would destroy an argument temporary twice.
  core::ui::SheetPresentation presentation;
  presentation.placement = core::ui::SheetPlacement::fullScreen;
  presentation.barrier = QColor(0, 0, 0, 0xDD);
  // A tap beside the photo must not close the viewer; the close mark does that.
  presentation.dismissOnBarrierTap = false;
  presentation.accessibleName = QStringLiteral("Photo");
  co_await core::ui::presentSheet(context, frame, std::move(presentation));
}

}  // namespace qv::chat
