/*
 * Draws one pending invite as a title, a meta line and a wrapping line of small buttons. The
 * constructor settles everything from its arguments: which buttons exist, whether they work and
 * whether the row is dimmed. Nothing is updated afterwards, so a change of role, busy state or
 * time needs a new row.
 */
#include "features/teams/views/pending_invites/pending_invite_row.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/teams/state/invite_texts.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

constexpr double kExpiredOpacity = 0.55;

// An empty action is how a button is disabled, so the busy state needs no later call on it.
ui::PavButton* smallButton(const QString& label, const QString& key, bool busy, std::function<void()> action) {
  return new ui::PavButton(label, busy ? std::function<void()>() : std::move(action),
                           {.key = key, .tier = ui::PavPillTier::outlined, .height = 32, .fontSize = 12});
}

}  // namespace

// The address is read without a check of its own; isEmailInvite has to come first, since a code
// invite may have none.
QString pendingInviteTitle(const TeamPendingInvite& invite) {
  return isEmailInvite(invite) ? *invite.email : QStringLiteral("Shareable code · ") + invite.code;
}

PendingInviteRow::PendingInviteRow(const TeamPendingInvite& invite, bool canAct, bool busy, const core::DateTime& now,
                                   PendingInviteRowActions actions, QWidget* parent)
    : QWidget(parent), m_expired(isInviteExpired(invite, now)) {
  setObjectName(QStringLiteral("pending_invite_") + invite.code);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 12);
  column->setSpacing(6);
  column->addWidget(new ui::ThemedText(
      pendingInviteTitle(invite), [](const core::AppTheme& theme) { return theme.text.titleSmall; }, {.maxLines = 2}));
  const bool expired = m_expired;
  // Wraps: in the roster's side panel the role, age, expiry and uses are
  // wider than one line.
  column->addWidget(new ui::ThemedText(inviteMetaLine(invite, now),
                                       [expired](const core::AppTheme& theme) {
                                         // An expired invite's meta line takes the error colour in
                                         // place of the muted one.
                                         return theme.text.bodySmall.withColor(expired ? theme.scheme.error
                                                                                       : theme.pav.muted);
                                       },
                                       {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0}));

  std::vector<QWidget*> buttons;
  // An expired code gets no link to copy, but can still be cancelled. An expired e-mail invite
  // keeps "Resend", as that test doesn't look at the expiry.
  if (!isEmailInvite(invite) && !m_expired) {
    m_copy = smallButton(QStringLiteral("Copy link"), QStringLiteral("pending_invite_copy"), busy, actions.copyLink);
    buttons.push_back(m_copy);
  }
  if (isEmailInvite(invite) && canAct) {
    m_resend = smallButton(QStringLiteral("Resend"), QStringLiteral("pending_invite_resend"), busy, actions.resend);
    buttons.push_back(m_resend);
  }
  if (canAct) {
    m_cancel = smallButton(QStringLiteral("Cancel"), QStringLiteral("pending_invite_cancel"), busy, actions.cancel);
    buttons.push_back(m_cancel);
  }
  // With no button the wrap is left out, so the column doesn't add its spacing for an empty line.
  if (!buttons.empty()) column->addWidget(new ui::PavWrap(buttons, 8));

  if (m_expired) {
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(kExpiredOpacity);
    // The widget takes ownership of the effect, which covers the whole row, buttons and rule
    // included.
    setGraphicsEffect(dim);
  }
}

void PendingInviteRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A rule one pixel high along the bottom edge: a row 60 high has it at y 59.
  painter.fillRect(QRectF(0, height() - 1, width(), 1), core::pavThemeOf(this).rule);
}

}  // namespace qv::teams
