#pragma once

#include <QWidget>
#include <memory>

#include "platform/async/task.h"

#include "core/ui/video/video_player.h"

class QVariantAnimation;

namespace qv::core::ui {

class Pressable;

// The full-screen player of a chat video: a spinner until the player is
// initialised, then the video at its aspect ratio with a play/pause button
// over it, and a close button at the top right. It reads the player only
// when it re-renders (after initialisation and after each play/pause tap),
// except for the aspect ratio, which follows the video's resolution once
// the player knows it.
class VideoViewerOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit VideoViewerOverlay(const QString& address, VideoPlayerFactory factory = mediaVideoPlayerFactory(),
                              QWidget* parent = nullptr);
  ~VideoViewerOverlay() override;

  bool showsSpinner() const { return !m_shownInitialized; }
  // The icon the play/pause button shows: "pause_circle_outline" or "play_circle_outline".
  QString playPauseIcon() const;
  Pressable* playPauseButton() const { return m_playPause; }
  Pressable* closeButton() const { return m_close; }
  QRect videoGeometry() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rerender();
  void followVideoSize();
  void togglePlayback();
  void place();

  std::unique_ptr<VideoPlayer> m_player;
  QWidget* m_view = nullptr;
  Pressable* m_playPause;
  Pressable* m_close;
  QVariantAnimation* m_spin;
  double m_spinAngle = 0;
  bool m_shownInitialized = false;
  bool m_shownPlaying = false;
  double m_shownAspect = 1;
};

// Opens the viewer for a video over the context's window: black barrier at
// alpha DD, an opaque black full-screen frame, no animation. Completes when
// it is closed.
platform::async::Task<> showVideoViewerDialog(QWidget* context, QString address,
                                              VideoPlayerFactory factory = mediaVideoPlayerFactory());

}  // namespace qv::core::ui
