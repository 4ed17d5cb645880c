#include "core/ui/video/video_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>
#include <QVideoWidget>

namespace qv::core::ui {
namespace {

class MediaVideoPlayer final : public VideoPlayer {
 public:
  explicit MediaVideoPlayer(const QUrl& address) : address_(address), view_(new QVideoWidget) {
    player_.setAudioOutput(&audio_);
    player_.setVideoOutput(view_);
  }
  ~MediaVideoPlayer() override {
    player_.stop();
    if (view_) delete view_.data();
  }

  void initialize(std::function<void(bool)> done) override {
    auto finish = [this, done = std::move(done)](bool ok) mutable {
      if (!done) return;
      initialized_ = ok;
      std::exchange(done, {})(ok);
    };
    auto shared = std::make_shared<decltype(finish)>(std::move(finish));
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [shared](QMediaPlayer::MediaStatus status) {
      if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) (*shared)(true);
      if (status == QMediaPlayer::InvalidMedia) (*shared)(false);
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [shared] { (*shared)(false); });
    player_.setSource(address_);
  }

  void play() override {
    if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) player_.setPosition(0);
    player_.play();
  }
  void pause() override { player_.pause(); }
  bool isInitialized() const override { return initialized_; }
  bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
  QSize videoSize() const override { return view_ && view_->videoSink() ? view_->videoSink()->videoSize() : QSize(); }
  QWidget* view() override { return view_; }

 private:
  QUrl address_;
  QMediaPlayer player_;
  QAudioOutput audio_;
  QPointer<QVideoWidget> view_;
  bool initialized_ = false;
};

}  // namespace

VideoPlayerFactory mediaVideoPlayerFactory() {
  return [](const QUrl& address) { return std::make_unique<MediaVideoPlayer>(address); };
}

double videoAspectRatio(bool initialized, const QSize& size) {
  if (!initialized || size.width() <= 0 || size.height() <= 0) return 1;
  return double(size.width()) / size.height();
}

}  // namespace qv::core::ui
