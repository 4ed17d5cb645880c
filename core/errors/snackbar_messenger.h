#pragma once

#include <QWidget>
#include <deque>
#include <optional>

#include "core/errors/snackbar_message.h"
#include "platform/async/clock.h"

namespace qv::core {

// The window's snackbar area: an overlay along the bottom of its parent that
// shows one message at a time for 4 seconds each, in the order they came. A
// message queued while another shows waits; nothing is cut short.
class SnackbarMessenger : public QWidget {
  Q_OBJECT

 public:
  explicit SnackbarMessenger(QWidget* window, platform::async::Clock& clock = platform::async::Clock::system());

  static constexpr std::chrono::milliseconds kDisplayTime{4000};

  void show(const SnackbarMessage& message);
  const std::optional<SnackbarMessage>& current() const { return m_current; }
  int queued() const { return static_cast<int>(m_queue.size()); }

  // Runs the shown message's action, if it has one, and closes the message.
  void activateAction();

  // The messenger of the window holding the widget, or nullptr.
  static SnackbarMessenger* of(const QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showNext();
  void place();
  QRectF actionArea() const;

  platform::async::Clock& m_clock;
  std::deque<SnackbarMessage> m_queue;
  std::optional<SnackbarMessage> m_current;
  platform::async::TimerHandle m_timer;
};

}  // namespace qv::core
