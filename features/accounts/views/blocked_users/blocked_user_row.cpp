/*
 * Shows one blocked person with an avatar, a name, a line about a shared team and an Unblock
 * button. The row is given only a uid; render looks up the user and, if there is a team in common,
 * that team, then hands the texts to showPerson. Pressing the button passes the uid and the name
 * last shown to the callback, and the row itself changes nothing. The embedded flag picks between
 * a table layout and a plain row with a rule under it.
 */
#include "features/accounts/views/blocked_users/blocked_user_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

// Keeps the order of the first list, which matters because render names the first shared team.
// With theirs b, a, c and mine a, b the result is b, a. Either list being empty gives an empty
// result.
QList<QString> sharedTeamIds(const QList<QString>& theirTeams, const QList<QString>& myTeams) {
  QList<QString> shared;
  for (const QString& id : theirTeams) {
    if (myTeams.contains(id)) shared << id;
  }
  return shared;
}

BlockedUserRow::BlockedUserRow(QString uid, QList<QString> myTeamIds, bool embedded, OnUnblock onUnblock,
                               QWidget* parent)
    : ConsumerWidget(parent),
      m_uid(std::move(uid)),
      m_myTeamIds(std::move(myTeamIds)),
      m_embedded(embedded),
      m_onUnblock(std::move(onUnblock)),
      m_avatarSlot(new QWidget()),
      m_name(new ui::ThemedText(QString(), [](const AppTheme& t) { return t.text.titleSmall.withSize(15); })),
      m_secondLine(new ui::ThemedText(
          QString(), [](const AppTheme& t) { return t.text.bodySmall.withSize(12.5).withColor(t.pav.faint); })),
      m_button(new ui::PavButton(
          QStringLiteral("Unblock"), [this] { m_onUnblock(m_uid, m_shownName); },
          {.key = QStringLiteral("unblock_button"), .tier = ui::PavPillTier::outlined, .height = 34})) {
  setObjectName(QStringLiteral("blocked_user_row"));
  new QHBoxLayout(m_avatarSlot);
  m_avatarSlot->layout()->setContentsMargins(0, 0, 0, 0);

  auto* person = new QWidget();
  auto* personLayout = new QHBoxLayout(person);
  personLayout->setContentsMargins(0, 0, 0, 0);
  personLayout->setSpacing(12);
  personLayout->addWidget(m_avatarSlot);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addStretch(1);
  texts->addWidget(m_name);
  texts->addWidget(m_secondLine);
  texts->addStretch(1);
  personLayout->addLayout(texts, 1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch before the button pushes it to the right end of its table cell.
  if (m_embedded) {
    auto* action = new QWidget();
    auto* actionLayout = new QHBoxLayout(action);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->addStretch(1);
    actionLayout->addWidget(m_button);
    layout->addWidget(new ui::PavTable({std::nullopt, 110.0}, {person, action}));
  } else {
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(12);
    layout->addWidget(person, 1);
    layout->addWidget(m_button);
  }
}

QString BlockedUserRow::name() const { return m_name->text(); }
// isHidden is true only for a widget hidden explicitly, so this also works before the window is
// shown, when isVisible would be false.
QString BlockedUserRow::secondLine() const { return m_secondLine->isHidden() ? QString() : m_secondLine->text(); }

void BlockedUserRow::render() {
  const platform::state::AsyncValue<FirestoreUser> user = watch(userByUidProvider(m_uid));
  // Null when there is no user value; the name then falls back to "Unknown user" and the team list
  // to an empty one.
  const FirestoreUser* them = user.value();
  const QString name = them && them->displayName ? *them->displayName : QStringLiteral("Unknown user");
  const QList<QString> shared = sharedTeamIds(them ? them->teamIds : QList<QString>(), m_myTeamIds);
  QString second = QStringLiteral("No longer on a team with you");
  if (!shared.isEmpty()) {
    const platform::state::AsyncValue<teams::Team> team = watch(teams::teamProvider(shared.first()));
    // An empty text while the team has no value makes showPerson hide the line.
    second = team.value() ? team.value()->name : QString();
  }
  showPerson(name, second);
}

void BlockedUserRow::showPerson(const QString& name, const QString& secondLine) {
  m_name->setText(name);
  m_secondLine->setText(secondLine);
  m_secondLine->setVisible(!secondLine.isEmpty());
  // The avatar depends on the name, so it is rebuilt only when that changes. The check for an
  // empty slot lets the first call through even when the name equals the initial empty
  // m_shownName.
  if (name == m_shownName && !m_avatarSlot->layout()->isEmpty()) return;
  m_shownName = name;
  core::ui::clearLayout(m_avatarSlot->layout());
  const QWidget* self = this;
  ui::InitialsAvatarOptions look;
  look.size = m_embedded ? 36 : 40;
  look.background = ui::withOpacity(core::colorSchemeOf(self).onSurface, 0.10);
  look.initialsColor = core::pavThemeOf(self).muted;
  m_avatarSlot->layout()->addWidget(new ui::InitialsAvatar(name, look));
}

void BlockedUserRow::paintEvent(QPaintEvent*) {
  if (m_embedded) return;
  QPainter painter(this);
  // Fills the lowest pixel row, within the 12 pixel bottom margin, so the rule doesn't touch the
  // content.
  painter.fillRect(QRectF(0, height() - 1, width(), 1), core::pavThemeOf(this).rule);
}

}  // namespace qv::accounts
