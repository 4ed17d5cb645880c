/*
 * Plays a video from a URL with Qt Multimedia behind the VideoPlayer interface, and works out the
 * aspect ratio to show it in. The factory makes a player that loads nothing until initialize()
 * sets the source; media signals then report success or failure once. Size changes come from the
 * metadata and from the video sink, and both lead to the one registered callback.
 */
#include "core/ui/video/video_player.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>
#include <QVideoWidget>

namespace qv::core::ui {
namespace {

class MediaVideoPlayer final : public VideoPlayer {
 public:
  explicit MediaVideoPlayer(const QUrl& address) : m_address(address), m_view(new QVideoWidget) {
    m_player.setAudioOutput(&m_audio);
    m_player.setVideoOutput(m_view);
    // Reads the callback when a signal arrives, so it may be registered after construction or not
    // at all.
    const auto sizeChanged = [this] {
      if (m_sizeChanged) m_sizeChanged();
    };
    QObject::connect(&m_player, &QMediaPlayer::metaDataChanged, &m_player, sizeChanged);
    QObject::connect(m_view->videoSink(), &QVideoSink::videoSizeChanged, &m_player, sizeChanged);
  }
  ~MediaVideoPlayer() override {
    m_player.stop();
    // Once the view has been given a parent, that parent may have deleted it already; the QPointer
    // is then null and a second delete is avoided.
    if (m_view) delete m_view.data();
  }

  void initialize(std::function<void(bool)> done) override {
    // The first outcome wins: LoadedMedia followed by BufferedMedia reports once, since done is
    // emptied before it is called. m_initialized is set first, so the callback already sees the
    // new state.
    auto finish = [this, done = std::move(done)](bool ok) mutable {
      if (!done) return;
      m_initialized = ok;
      std::exchange(done, {})(ok);
    };
    // Both connections must share one finish object; with a copy each, a status change and an
    // error could both report.
    auto shared = std::make_shared<decltype(finish)>(std::move(finish));
    QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                     [shared](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                         (*shared)(true);
                       if (status == QMediaPlayer::InvalidMedia) (*shared)(false);
                     });
    QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [shared] { (*shared)(false); });
    // Set after the connections, so that no status or error raised by loading is missed.
    m_player.setSource(m_address);
  }

  void play() override {
    if (m_player.mediaStatus() == QMediaPlayer::EndOfMedia) m_player.setPosition(0);
    m_player.play();
  }
  void pause() override { m_player.pause(); }
  bool isInitialized() const override { return m_initialized; }
  bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
  // The container's declared resolution, else the size of the frames shown.
  QSize videoSize() const override {
    const QSize declared = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
    if (!declared.isEmpty()) return declared;
    return m_view && m_view->videoSink() ? m_view->videoSink()->videoSize() : QSize();
  }
  void onVideoSizeChanged(std::function<void()> changed) override { m_sizeChanged = std::move(changed); }
  QWidget* view() override { return m_view; }

 private:
  QUrl m_address;
  QMediaPlayer m_player;
  QAudioOutput m_audio;
  QPointer<QVideoWidget> m_view;
  std::function<void()> m_sizeChanged;
  bool m_initialized = false;
};

}  // namespace

VideoPlayerFactory mediaVideoPlayerFactory() {
  return [](const QUrl& address) { return std::make_unique<MediaVideoPlayer>(address); };
}

double videoAspectRatio(bool initialized, const QSize& size) {
  // Also keeps a zero height out of the division: 1920 by 1080 gives about 1.78, 1920 by 0 gives
  // 1.
  if (!initialized || size.width() <= 0 || size.height() <= 0) return 1;
  return double(size.width()) / size.height();
}

}  // namespace qv::core::ui
