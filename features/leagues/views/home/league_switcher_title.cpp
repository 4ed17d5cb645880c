/*
 * Draws the league's avatar and name as a single row that is rebuilt when what it shows changes.
 * render() reads the league and the user's leagues, works out whether switching is possible and
 * compares a key of the shown values with the last one. A tap on a switchable row goes through
 * tap(), which starts the picker as a spawned task.
 */
#include "features/leagues/views/home/league_switcher_title.h"

#include <QHBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/home/league_picker_sheet.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

LeagueSwitcherTitle::LeagueSwitcherTitle(QString orgId, bool wide, LeagueHomeHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_wide(wide), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("league_switcher_title"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void LeagueSwitcherTitle::tap() {
  // tap() is public and can be called without the hover row, so it makes its own check.
  if (!m_switchable) return;
  platform::async::spawn(openMyLeague(this, m_orgId, m_hooks), QStringLiteral("open my league"));
}

void LeagueSwitcherTitle::render() {
  const auto league = watch(organizationProvider(m_orgId));
  const auto mine = watch(myOrganizationsProvider);
  // While the user's leagues are unknown they count as one.
  const size_t count = mine.value() ? mine.value()->size() : 1;
  m_switchable = count >= 2;
  const Organization* shown = league.value() ? &*league.value() : nullptr;
  // A loaded league's key ends in "0" or "1" and so is never empty; the empty key stands for no
  // league, which is also the state before the first render.
  const QString key =
      shown ? shown->name + shown->colorHex + shown->logoUrl.value_or(QString()) + QString::number(m_switchable)
            : QString();
  if (key == m_shownKey) return;
  m_shownKey = key;
  core::ui::discardWidget(m_row);
  // Cleared before the early return, so that a later render does not discard the same row twice.
  m_row = nullptr;
  if (!shown) return;
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(4, 4, 8, 4);
  row->setSpacing(10);
  row->addWidget(new LeagueAvatar(shown->name, shown->colorHex, shown->logoUrl, m_wide ? 30 : 26));
  row->addWidget(leagueText(shown->name, {.size = m_wide ? 17 : 15.5, .weight = 700}), 1);
  if (m_switchable) {
    auto* expand = new ui::ThemedIcon(QStringLiteral("expand_more"), 20, mutedColor);
    expand->setObjectName(QStringLiteral("league_switcher_expand"));
    row->addWidget(expand);
  }
  m_row = m_switchable ? static_cast<QWidget*>(new ui::PavHoverRow(content, [this] { tap(); })) : content;
  // Maximum keeps the row from growing past its size hint, so the tappable area ends with its
  // content instead of filling the title bar.
  m_row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  static_cast<QHBoxLayout*>(layout())->addWidget(m_row, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace qv::leagues
