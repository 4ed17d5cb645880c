/*
 * Shows a video with a play/pause button and a close button, and a spinner until the player is
 * ready. A successful initialisation calls rerender(), which copies the player's state into the
 * m_shown fields, takes over its view and places the children; playback starts after that. Clicks
 * go through togglePlayback() and render again, while a size change only updates the aspect ratio
 * and the placement. The dialog coroutine wraps the overlay in a black full-screen frame and waits
 * until it closes.
 */
#include "core/ui/video/video_viewer_overlay.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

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
      : Pressable(parent), m_icon(std::move(icon)), m_size(size), m_color(color) {
    setCursor(Qt::PointingHandCursor);
    // Leaves 8 around the glyph on each side: 56 gives a box of 72, 24 gives one of 40.
    const int side = qRound(m_size) + 16;
    setFixedSize(side, side);
  }
  void setIcon(const QString& icon) {
    m_icon = icon;
    update();
  }
  const QString& icon() const { return m_icon; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, rect(), m_icon, m_color, m_size);
  }

 private:
  QString m_icon;
  double m_size;
  QColor m_color;
};

}  // namespace

VideoViewerOverlay::VideoViewerOverlay(const QString& address, VideoPlayerFactory factory, QWidget* parent)
    : QWidget(parent),
      m_player(factory(QUrl(address))),
      m_playPause(
          new IconPressable(QStringLiteral("play_circle_outline"), kPlayIconSize, QColor(255, 255, 255, 0xB3), this)),
      m_close(new IconPressable(QStringLiteral("close"), kCloseIconSize, Qt::white, this)),
      m_spin(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("video_viewer_overlay"));
  m_playPause->hide();
  m_playPause->setAccessibleName(QStringLiteral("Play"));
  m_playPause->setAction([this] { togglePlayback(); });
  m_close->setAccessibleName(QStringLiteral("Close"));
  m_close->setAction([this] { closeNearestSheet(this); });
  m_spin->setStartValue(0.0);
  m_spin->setEndValue(360.0);
  m_spin->setDuration(1200);
  // Minus one repeats without end; rerender() stops the animation once the video is ready.
  m_spin->setLoopCount(-1);
  connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    m_spinAngle = angle.toDouble();
    update();
  });
  m_spin->start();
  // The player's callbacks may outlive this widget, so they hold a guarded pointer and do nothing
  // once it is gone.
  QPointer<VideoViewerOverlay> self(this);
  m_player->onVideoSizeChanged([self] {
    if (self) self->followVideoSize();
  });
  // A failed initialisation leaves the spinner; closing still works.
  m_player->initialize([self](bool ok) {
    if (!self || !ok) return;
    // Comes before play(), so the view is in place when playback starts. The icon is drawn from
    // the state before playback and keeps showing play until the next render.
    self->rerender();
    self->m_player->play();
  });
}

// Disposes of the player, which may still be initialising.
VideoViewerOverlay::~VideoViewerOverlay() = default;

void VideoViewerOverlay::rerender() {
  m_shownInitialized = m_player->isInitialized();
  m_shownPlaying = m_player->isPlaying();
  m_shownAspect = videoAspectRatio(m_shownInitialized, m_player->videoSize());
  // The view is adopted once; later renders keep it and leave the spinner stopped.
  if (m_shownInitialized && !m_view) {
    m_view = m_player->view();
    if (m_view) {
      m_view->setParent(this);
      // setParent() hides a widget, so it has to be shown again.
      m_view->show();
    }
    m_spin->stop();
  }
  m_playPause->setVisible(m_shownInitialized);
  // The cast holds because the constructor makes m_playPause as an IconPressable.
  static_cast<IconPressable*>(m_playPause)->setIcon(playPauseIcon());
  m_playPause->setAccessibleName(m_shownPlaying ? QStringLiteral("Pause") : QStringLiteral("Play"));
  place();
  update();
}

// Leaves m_shownPlaying alone, so a late resolution changes the shape of the video but not the
// button.
void VideoViewerOverlay::followVideoSize() {
  m_shownAspect = videoAspectRatio(m_shownInitialized, m_player->videoSize());
  place();
}

void VideoViewerOverlay::togglePlayback() {
  if (m_player->isPlaying()) {
    m_player->pause();
  } else {
    m_player->play();
  }
  rerender();
}

QString VideoViewerOverlay::playPauseIcon() const {
  return m_shownPlaying ? QStringLiteral("pause_circle_outline") : QStringLiteral("play_circle_outline");
}

QRect VideoViewerOverlay::videoGeometry() const {
  // Scales a box of height 1 until it touches the overlay's edges: a ratio of 0.5 in 800 by 400
  // gives 200 by 400, placed at x = 300.
  const QSizeF fitted = QSizeF(m_shownAspect, 1).scaled(size(), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted).toRect();
}

void VideoViewerOverlay::place() {
  if (m_view) m_view->setGeometry(videoGeometry());
  m_playPause->move((width() - m_playPause->width()) / 2, (height() - m_playPause->height()) / 2);
  // The video view becomes a child after the buttons and would cover them if they were not raised.
  m_playPause->raise();
  // The icon's own box is 8 wider on each side than the glyph.
  m_close->move(width() - kCloseRight - m_close->width() + 8, kCloseTop - 8);
  m_close->raise();
}

void VideoViewerOverlay::resizeEvent(QResizeEvent*) { place(); }

void VideoViewerOverlay::paintEvent(QPaintEvent*) {
  if (!showsSpinner()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double stroke = 4;
  // The pen is centred on the arc, so the arc is one stroke smaller to keep the outer size at 36.
  const double side = kSpinnerSize - stroke;
  const QRectF arc((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(QPen(primaryColor(this), stroke, Qt::SolidLine, Qt::RoundCap));
  // Qt counts angles in sixteenths of a degree, counter-clockwise; the minus sign turns the
  // three-quarter arc clockwise.
  painter.drawArc(arc, qRound(-m_spinAngle * 16), 270 * 16);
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
  // A tap on the barrier does not close the dialog; the overlay's close button does.
  presentation.dismissOnBarrierTap = false;
  presentation.accessibleName = QStringLiteral("Video");
  co_await presentSheet(context, frame, std::move(presentation));
}

}  // namespace qv::core::ui
