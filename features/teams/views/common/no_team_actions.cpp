/*
 * Puts two buttons in one box layout whose direction follows `wide`, and forwards each tap to the
 * callback given for it. The choice is made once, at construction, so a change between wide and
 * narrow needs a new widget.
 */
#include "features/teams/views/common/no_team_actions.h"

#include <QBoxLayout>

#include "core/ui/controls/pav_button.h"

namespace qv::teams {

NoTeamActions::NoTeamActions(bool wide, std::function<void()> onCreate, std::function<void()> onJoin, QWidget* parent)
    : QWidget(parent),
      m_create(new core::ui::PavButton(QStringLiteral("Create a team"), std::move(onCreate),
                                       {.key = QStringLiteral("no_team_create"),
                                        .icon = QStringLiteral("add"),
                                        .tier = core::ui::PavPillTier::inverse,
                                        .fullWidth = !wide})),
      m_join(new core::ui::PavButton(QStringLiteral("Join with a code"), std::move(onJoin),
                                     {.key = QStringLiteral("no_team_join"),
                                      .icon = QStringLiteral("key"),
                                      .tier = core::ui::PavPillTier::outlined,
                                      .fullWidth = !wide})) {
  // The buttons are built without a parent and become children of this widget when the layout
  // takes them.
  auto* layout = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(m_create);
  layout->addWidget(m_join);
  // The trailing stretch soaks up the spare width, which keeps both buttons at the left at their
  // natural size.
  if (wide) layout->addStretch();
}

}  // namespace qv::teams
