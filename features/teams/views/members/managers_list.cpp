/*
 * Shows the managers of a team as rows that are thrown away and rebuilt whole, never patched in
 * place. A new list comes in through setManagers, a changed sign-in through render, and both end
 * in showRows, which reads the stored members and uid. The same pass fills the widgets and the
 * texts that rowTexts returns, so the two agree row by row.
 */
#include "features/teams/views/members/managers_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// A missing name and an empty one are treated alike, so {.displayName = ""} also gives "Unknown".
QString shownName(const TeamMember& member) {
  const QString name = member.displayName.value_or(QString());
  return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

// The row starts without a parent; adding it to the list's layout gives it one, and with it an
// owner.
QWidget* managerRow(const TeamMember& member, const QString& roleText, bool isMe) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 6, 0, 6);
  line->setSpacing(12);
  const QString name = member.displayName.value_or(QString());
  line->addWidget(new ui::InitialsAvatar(name.isEmpty() ? QStringLiteral("?") : name, {.size = 32}));
  // The stretch of 1 hands the spare width to the name, which pushes the role to the far edge.
  line->addWidget(
      new ui::ThemedText(shownName(member), [](const core::AppTheme& theme) { return theme.text.titleSmall; }), 1);
  line->addWidget(new ui::ThemedText(roleText, [isMe](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(isMe ? theme.pav.accent : theme.pav.muted);
  }));
  return row;
}

}  // namespace

// An empty signedInUid equals no member's uid, so nobody is marked while signed out.
QString managerRoleText(const TeamMember& member, const std::optional<QString>& signedInUid) {
  const QString role = core::enumName(member.role).toUpper();
  return signedInUid == member.uid ? role + QStringLiteral(" · YOU") : role;
}

ManagersList::ManagersList(std::vector<TeamMember> managers, QWidget* parent)
    : ConsumerWidget(parent), m_managers(std::move(managers)), m_rows(new QWidget) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Managers")));
  auto* rows = new QVBoxLayout(m_rows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  column->addWidget(m_rows);
  // m_uid is still empty here, so these first rows carry no mark until render has read the uid.
  showRows();
}

void ManagersList::setManagers(std::vector<TeamMember> managers) {
  m_managers = std::move(managers);
  showRows();
}

QStringList ManagersList::rowTexts() const { return m_texts; }

void ManagersList::render() {
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  // Skips the rebuild when the uid is unchanged and rows exist. With no managers the texts stay
  // empty and the rebuild runs, adding nothing.
  if (uid == m_uid && !m_texts.isEmpty()) return;
  m_uid = uid;
  showRows();
}

void ManagersList::showRows() {
  QLayout* rows = m_rows->layout();
  core::ui::clearLayout(rows);
  m_texts.clear();
  for (const TeamMember& member : m_managers) {
    const QString roleText = managerRoleText(member, m_uid);
    rows->addWidget(managerRow(member, roleText, m_uid == member.uid));
    m_texts << shownName(member) + QLatin1Char('\t') + roleText;
  }
}

}  // namespace qv::teams
