/*
 * Builds a row of avatar, name and optional subtitle, fixed at construction. Whether a tap handler
 * was given decides three things together: the action, the pointing-hand cursor and the chevron. A
 * change of content therefore needs a new row.
 */
#include "features/accounts/views/settings_hub/profile_header_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/layout/themed_text.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

ProfileHeaderRow::ProfileHeaderRow(const QString& name, const QString& subtitle, const QString& photoUrl,
                                   std::function<void()> onTap, QWidget* parent)
    : Pressable(parent),
      m_name(new ui::ThemedText(name, [](const AppTheme& t) { return t.text.titleSmall.withSize(16); })) {
  setObjectName(QStringLiteral("profile_header_row"));
  // Noted before the handler is moved into setAction(), because a moved-from function can no
  // longer be relied on to tell whether it was set.
  const bool tappable = static_cast<bool>(onTap);
  setAction(std::move(onTap));
  if (tappable) setCursor(Qt::PointingHandCursor);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(20, 10, 20, 10);
  layout->setSpacing(14);
  ui::InitialsAvatarOptions look;
  look.size = 44;
  look.photoUrl = photoUrl;
  layout->addWidget(new ui::InitialsAvatar(name, look));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // Equal stretches above and below keep the texts vertically centred beside the avatar, with or
  // without a subtitle.
  texts->addStretch(1);
  texts->addWidget(m_name);
  if (!subtitle.isEmpty()) {
    m_subtitle = new ui::ThemedText(
        subtitle, [](const AppTheme& t) { return t.text.bodySmall.withSize(13).withColor(t.pav.faint); });
    texts->addWidget(m_subtitle);
  }
  texts->addStretch(1);
  layout->addLayout(texts, 1);
  if (tappable) {
    m_chevron = new ui::ThemedIcon(QStringLiteral("chevron_right"), 18, [](const AppTheme& t) { return t.pav.faint; });
    layout->addWidget(m_chevron);
  }
}

}  // namespace qv::accounts
