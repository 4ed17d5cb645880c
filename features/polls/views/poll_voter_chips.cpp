/*
 * Draws an option's voters as fixed-size squares and wraps them to the width at hand.
 * PollVoterChips makes one child chip per voter at construction, and place is the single layout
 * routine behind both heightForWidth and resizeEvent, so the height reported and the positions set
 * can't drift apart.
 */
#include "features/polls/views/poll_voter_chips.h"

#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"

namespace qv::polls {

namespace {

constexpr int kChipSide = 24;
constexpr int kChipGap = 5;

}  // namespace

VoterChip::VoterChip(const PollVoter& voter, bool isMe, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      // Never an empty square: without a jersey number, the voter's initials.
      m_label(voter.jerseyNumber ? QString::number(*voter.jerseyNumber) : core::ui::initialsOf(voter.name)),
      m_isMe(isMe) {
  setToolTip(isMe ? QStringLiteral("You") : voter.name);
  setAccessibleName(toolTip());
}

QSize VoterChip::sizeHint() const { return {kChipSide, kChipSide}; }

void VoterChip::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = m_isMe ? theme.scheme.primary : theme.scheme.onSurface;
  // Other voters get a faint tint of the text colour, so the label in that same colour stays
  // readable on it.
  if (!m_isMe) fill.setAlphaF(0.12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()), 5, 5);
  const core::TextStyle style = theme.pav.mono.withColor(m_isMe ? theme.scheme.onPrimary : theme.scheme.onSurface);
  painter.setFont(style.font());
  painter.setPen(style.color);
  painter.drawText(rect(), Qt::AlignCenter, m_label);
}

PollVoterChips::PollVoterChips(const std::vector<PollVoter>& voters, const std::optional<QString>& uid, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("poll_voter_chips"));
  // Without a uid no chip counts as the member's own.
  for (const PollVoter& voter : voters) m_chips.push_back(new VoterChip(voter, uid && voter.uid == *uid, this));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Walks the chips left to right and returns the height used; apply also moves them. At width 100
// chips start at 0, 29 and 58; a fourth at 87 would end at 111, so it wraps to y 29 and the height
// is 53.
int PollVoterChips::place(int width, bool apply) const {
  if (m_chips.empty()) return 0;
  int x = 0;
  int y = 0;
  for (VoterChip* chip : m_chips) {
    // The x > 0 test keeps a width below one chip from wrapping before the first chip; each then
    // gets its own line.
    if (x > 0 && x + kChipSide > width) {
      x = 0;
      y += kChipSide + kChipGap;
    }
    if (apply) chip->setGeometry(x, y, kChipSide, kChipSide);
    x += kChipSide + kChipGap;
  }
  return y + kChipSide;
}

int PollVoterChips::heightForWidth(int width) const { return place(width, false); }

QSize PollVoterChips::sizeHint() const {
  if (m_chips.empty()) return {0, 0};
  const int count = int(m_chips.size());
  // The width of a single unwrapped line: three chips need 3 * 24 + 2 * 5 = 82.
  return {count * kChipSide + (count - 1) * kChipGap, kChipSide};
}

void PollVoterChips::resizeEvent(QResizeEvent*) { place(width(), true); }

}  // namespace qv::polls
