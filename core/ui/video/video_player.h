#pragma once

#include <QSize>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace qv::core::ui {

// A network video player as the viewer uses it: initialise once, play,
// pause; destroying it disposes of it.
class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  // Calls done once, with whether the video could be opened.
  virtual void initialize(std::function<void(bool ok)> done) = 0;
  // From the beginning again when the video stands at its end.
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isPlaying() const = 0;
  // The media's resolution; empty until it is known.
  virtual QSize videoSize() const = 0;
  // Called each time videoSize() changes: a resolution is often known only
  // after initialisation, with the first frame.
  virtual void onVideoSizeChanged(std::function<void()> changed) = 0;
  // The view of the current frame; owned by the player until reparented.
  virtual QWidget* view() = 0;
};

using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>(const QUrl& address)>;

// Players on the platform's media framework.
VideoPlayerFactory mediaVideoPlayerFactory();

// Width over height when both are known and the ratio is positive, else 1
// (also before initialisation).
double videoAspectRatio(bool initialized, const QSize& size);

}  // namespace qv::core::ui
