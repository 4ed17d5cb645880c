/*
 * Opens a video without showing it, just to read its length, and waits for the player's status
 * without blocking the event loop.
 */
#include "core/ui/video/video_probe.h"

#include <qcorosignal.h>

#include <QMediaPlayer>
#include <chrono>

namespace qv::core::ui {

namespace {

constexpr std::chrono::milliseconds kOpenLimit{10'000};

bool settled(QMediaPlayer::MediaStatus status) {
  return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
         status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia;
}

}  // namespace

platform::async::Task<std::optional<double>> probeVideoDuration(QUrl address) {
  QMediaPlayer player;
  player.setSource(address);
  // Checks before waiting, so a status that has already settled does not wait for another signal.
  while (!settled(player.mediaStatus()) && player.error() == QMediaPlayer::NoError) {
    const auto changed = co_await qCoro(&player, &QMediaPlayer::mediaStatusChanged, kOpenLimit);
    // No value means that the wait timed out.
    if (!changed) co_return std::nullopt;
  }
  const qint64 millis = player.duration();
  if (player.mediaStatus() == QMediaPlayer::InvalidMedia || millis <= 0) co_return std::nullopt;
  // Qt gives milliseconds: 12500 becomes 12.5 seconds.
  co_return double(millis) / 1000.0;
}

}  // namespace qv::core::ui
