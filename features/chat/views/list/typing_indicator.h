#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "features/chat/models/message.h"

class QVariantAnimation;

namespace qv::chat {

class RowPictures;
class ThreadViewState;

// The row of avatars (up to three and a "+n" chip), names and dots of the
// people typing in a thread. Identified as "typing-" and the uids joined by
// "," (or "typing-empty", 0 tall, with nobody typing).
class TypingRow : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  explicit TypingRow(std::vector<TypingStatus> statuses, QWidget* parent = nullptr);

  const std::vector<TypingStatus>& statuses() const { return m_statuses; }
  // The names may change without the uids; the row then repaints in place.
  void setStatuses(std::vector<TypingStatus> statuses);
  QString text() const;
  int overflow() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void themeChanged() override { update(); }

 private:
  std::vector<TypingStatus> m_statuses;
  RowPictures* m_pictures;
  QVariantAnimation* m_dots = nullptr;
};

// Sits between a thread's messages and its composer: the typing people of
// the thread without the signed-in user and stale statuses, refreshed on
// every typing change and every tick of the view state. A change of who is
// typing switches rows over 180 ms (the new one fades in and slides up while
// the box grows or shrinks to it).
class TypingIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSwitchMs = 180;

  TypingIndicator(ThreadViewState& state, QWidget* parent = nullptr);
  ~TypingIndicator() override;

  void setUid(const std::optional<QString>& uid);
  TypingRow* row() const { return m_row; }
  QString key() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void show(std::vector<TypingStatus> statuses);
  void dropLeaving();

  ThreadViewState& m_state;
  std::optional<QString> m_uid;
  std::vector<TypingStatus> m_all;
  QPointer<TypingRow> m_row;
  QPointer<TypingRow> m_leaving;  // the row fading out during a switch
  QVariantAnimation* m_switch = nullptr;
  std::shared_ptr<void> m_listened;
};

}  // namespace qv::chat
