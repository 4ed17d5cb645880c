#include "core/ui/video/video_viewer_overlay.h"

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/pressable.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {
namespace {

constexpr int kPlayIconSize = 56;
constexpr int kCloseIconSize = 24;
constexpr int kCloseTop = 40;
constexpr int kCloseRight = 16;
constexpr int kSpinnerSize = 36;

// An icon that is a button, with no surface of its own.
class IconPressable : public Pressable {
 public:
  IconPressable(QString icon, double size, QColor color, QWidget* parent)
      : Pressable(parent), icon_(std::move(icon)), size_(size), color_(color) {
    setCursor(Qt::PointingHandCursor);
    const int side = qRound(size_) + 16;
    setFixedSize(side, side);
  }
  void setIcon(const QString& icon) {
    icon_ = icon;
    update();
  }
  const QString& icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, rect(), icon_, color_, size_);
  }

 private:
  QString icon_;
  double size_;
  QColor color_;
};

}  // namespace

VideoViewerOverlay::VideoViewerOverlay(const QString& address, VideoPlayerFactory factory, QWidget* parent)
    : QWidget(parent),
      player_(factory(QUrl(address))),
      playPause_(new IconPressable(QStringLiteral("play_circle_outline"), kPlayIconSize, QColor(255, 255, 255, 0xB3), this)),
      close_(new IconPressable(QStringLiteral("close"), kCloseIconSize, Qt::white, this)),
      spin_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("video_viewer_overlay"));
  playPause_->hide();
  playPause_->setAccessibleName(QStringLiteral("Play"));
  playPause_->setAction([this] { togglePlayback(); });
  close_->setAccessibleName(QStringLiteral("Close"));
  close_->setAction([this] { closeNearestSheet(this); });
  spin_->setStartValue(0.0);
  spin_->setEndValue(360.0);
  spin_->setDuration(1200);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    spinAngle_ = angle.toDouble();
    update();
  });
  spin_->start();
  QPointer<VideoViewerOverlay> self(this);
  // A failed initialisation leaves the spinner; closing still works.
  player_->initialize([self](bool ok) {
    if (!self || !ok) return;
    self->rerender();
    self->player_->play();
  });
}

// Disposes of the player, which may still be initialising.
VideoViewerOverlay::~VideoViewerOverlay() = default;

void VideoViewerOverlay::rerender() {
  shownInitialized_ = player_->isInitialized();
  shownPlaying_ = player_->isPlaying();
  shownAspect_ = videoAspectRatio(shownInitialized_, player_->videoSize());
  if (shownInitialized_ && !view_) {
    view_ = player_->view();
    if (view_) {
      view_->setParent(this);
      view_->show();
    }
    spin_->stop();
  }
  playPause_->setVisible(shownInitialized_);
  static_cast<IconPressable*>(playPause_)->setIcon(playPauseIcon());
  playPause_->setAccessibleName(shownPlaying_ ? QStringLiteral("Pause") : QStringLiteral("Play"));
  place();
  update();
}

void VideoViewerOverlay::togglePlayback() {
  if (player_->isPlaying()) {
    player_->pause();
  } else {
    player_->play();
  }
  rerender();
}

QString VideoViewerOverlay::playPauseIcon() const {
  return shownPlaying_ ? QStringLiteral("pause_circle_outline") : QStringLiteral("play_circle_outline");
}

QRect VideoViewerOverlay::videoGeometry() const {
  const QSizeF fitted = QSizeF(shownAspect_, 1).scaled(size(), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted).toRect();
}

void VideoViewerOverlay::place() {
  if (view_) view_->setGeometry(videoGeometry());
  playPause_->move((width() - playPause_->width()) / 2, (height() - playPause_->height()) / 2);
  playPause_->raise();
  // The icon's own box is 8 wider on each side than the glyph.
  close_->move(width() - kCloseRight - close_->width() + 8, kCloseTop - 8);
  close_->raise();
}

void VideoViewerOverlay::resizeEvent(QResizeEvent*) { place(); }

void VideoViewerOverlay::paintEvent(QPaintEvent*) {
  if (!showsSpinner()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double stroke = 4;
  const double side = kSpinnerSize - stroke;
  const QRectF arc((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(QPen(primaryColor(this), stroke, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(arc, qRound(-spinAngle_ * 16), 270 * 16);
}

platform::async::Task<> showVideoViewerDialog(QWidget* context, QString address, VideoPlayerFactory factory) {
  auto* frame = new QWidget;
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, Qt::black);
  frame->setPalette(palette);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new VideoViewerOverlay(address, std::move(factory)));
  // Built before the co_await, which would destroy an argument temporary twice.
  SheetPresentation presentation;
  presentation.placement = SheetPlacement::fullScreen;
  presentation.barrier = QColor(0, 0, 0, 0xDD);
  presentation.dismissOnBarrierTap = false;
  presentation.accessibleName = QStringLiteral("Video");
  co_await presentSheet(context, frame, std::move(presentation));
}

}  // namespace qv::core::ui
