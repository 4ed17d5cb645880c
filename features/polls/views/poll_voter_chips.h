#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "features/polls/models/poll_texts.h"

namespace qv::polls {

// A voter's small square with their jersey number (their initials without one); the
// signed-in member's is filled with the primary colour.
class VoterChip : public core::ui::ThemeAware<QWidget> {
 public:
  VoterChip(const PollVoter& voter, bool isMe, QWidget* parent = nullptr);
  // The jersey number, or the initials of a voter without one.
  const QString& label() const { return m_label; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_label;
  bool m_isMe;
};

// Who voted for an option, as chips in voting order, wrapping into lines;
// nothing at all without voters.
class PollVoterChips : public QWidget {
 public:
  PollVoterChips(const std::vector<PollVoter>& voters, const std::optional<QString>& uid, QWidget* parent = nullptr);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  const std::vector<VoterChip*>& chips() const { return m_chips; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int place(int width, bool apply) const;

  std::vector<VoterChip*> m_chips;
};

}  // namespace qv::polls
