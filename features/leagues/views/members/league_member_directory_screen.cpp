/*
 * Shows a league's members as a table or a list that can be searched, filtered and exported. The
 * constructor builds a lasting frame with one layout for the toolbar and one for the rows, and
 * render() fills both from the watched directory. Typing or tapping a pill stores the new value
 * and calls rebuildNow(), as does a resize across the wide limit. The rows are made anew in each
 * render, while the toolbar is kept where possible because the user may be typing in it.
 */
#include "features/leagues/views/members/league_member_directory_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/import/views/export_rosters_card.h"
#include "features/leagues/state/member_directory_provider.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

// Name, role, team and e-mail, in that order. The header row and the table rows share this list so
// that their columns line up; a new column has to be added here, in wideRow() and in the header
// titles together.
const std::vector<std::optional<double>> kDirectoryColumns{std::nullopt, 130.0, 180.0, std::nullopt};
constexpr int kSearchWidth = 280;

// Stays a function of the theme instead of a finished colour: wideRow() passes it on to the text
// as it is, while narrowRow() calls it with a theme to get a QColor.
ui::ThemeColor roleColor(teams::TeamRole role) {
  return teams::isStaffRole(role) ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor);
}

QWidget* nameCell(const DirectoryMember& member) {
  auto* cell = new QWidget;
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new ui::InitialsAvatar(member.name, {.size = 32}));
  layout->addWidget(leagueText(member.name, {.size = 14, .weight = 600}), 1);
  return cell;
}

QWidget* wideRow(const DirectoryMember& member) {
  auto* row = new ui::PavTable(
      kDirectoryColumns,
      {nameCell(member),
       leagueText(memberRoleLabel(member.role), {.size = 11, .color = roleColor(member.role), .mono = true}),
       leagueText(member.teamName, {.size = 13}),
       leagueText(member.email.value_or(QStringLiteral("-")), {.size = 13, .color = mutedColor})});
  row->setObjectName(QStringLiteral("member_directory_row"));
  return row;
}

// The tag takes a plain QColor, so the role's colour is worked out here from the theme passed in.
// This layout leaves the e-mail out.
QWidget* narrowRow(const DirectoryMember& member, const core::AppTheme& theme) {
  const QColor tagColor = roleColor(member.role)(theme);
  QWidget* row = leagueCardRow(new ui::InitialsAvatar(member.name, {.size = 36}),
                               leagueText(member.name, {.size = 14.5, .weight = 600}),
                               leagueText(member.teamName, {.size = 12.5, .color = mutedColor}),
                               new ui::PavTag(memberRoleLabel(member.role), {.color = tagColor, .fontSize = 10}));
  row->setObjectName(QStringLiteral("member_directory_row"));
  return row;
}

// Takes orgId by value because the coroutine goes on after openExport() has returned, when a
// reference could dangle. Whatever value the sheet closes with is dropped.
platform::async::Task<> showExport(QWidget* from, QString orgId) {
  platform::async::Task<std::optional<QVariant>> showing =
      ui::showAdaptiveSheet(from, [orgId] { return new importing::ExportRostersCard(orgId); });
  co_await std::move(showing);
}

}  // namespace

LeagueMemberDirectoryScreen::LeagueMemberDirectoryScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_member_directory_screen"));
  m_column = new QWidget;
  auto* outer = new QVBoxLayout(m_column);
  outer->setSpacing(0);
  // Toolbar and rows have a layout each, so render() can clear m_rows without touching the search
  // field in m_top.
  m_top = new QVBoxLayout;
  m_top->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(m_top);
  m_rows = new QVBoxLayout;
  m_rows->setSpacing(0);
  outer->addLayout(m_rows);
  outer->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(embedded,
                                       leagueAppBar(leagueText(QStringLiteral("Members"), {.size = 17, .weight = 700}),
                                                    {}, [this] { popLeaguePage(this); }),
                                       ui::makeVerticalScrollArea(m_column)));
}

// m_wide holds the layout of the last render, so resizing within one layout rebuilds nothing.
void LeagueMemberDirectoryScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

void LeagueMemberDirectoryScreen::openExport() {
  platform::async::spawn(showExport(this, m_orgId), QStringLiteral("export rosters"));
}

void LeagueMemberDirectoryScreen::showPills() {
  // m_pills is null after buildToolbar(), which forces new pills even when the filter is the same.
  if (m_pills && m_shownFilter == m_filter) return;
  // Deleted later: a pill's own tap may be what asked for new ones.
  if (m_pills) m_pills->deleteLater();
  m_shownFilter = m_filter;
  m_pills = new QWidget;
  auto* wrap = new ui::WrapLayout(8, 8, m_pills);
  for (const OrgMemberFilter filter : {OrgMemberFilter::all, OrgMemberFilter::managers, OrgMemberFilter::players}) {
    // A pill is told here whether it is selected, so a changed filter is shown by making the pills
    // anew.
    auto* pill = new ui::PavChoicePill(memberFilterLabel(filter), filter == m_filter, [this, filter] {
      m_filter = filter;
      rebuildNow();
    });
    pill->setObjectName(QStringLiteral("member_filter_") + core::enumName(filter));
    wrap->addWidget(pill);
  }
  m_pillsSlot->layout()->addWidget(m_pills);
}

void LeagueMemberDirectoryScreen::buildToolbar(int memberCount) {
  core::ui::discardWidget(m_toolbar);
  m_toolbar = new QWidget;
  m_toolbar->setObjectName(QStringLiteral("member_directory_toolbar"));
  // Starts with m_searchText, so what the user typed survives a change of layout.
  m_search = new ui::PavTextField(QString(), {.key = QStringLiteral("member_directory_search"),
                                              .text = m_searchText,
                                              .hint = QStringLiteral("Search %1 members").arg(memberCount),
                                              .onChanged = [this](const QString& text) {
                                                m_searchText = text;
                                                rebuildNow();
                                              }});
  m_pillsSlot = new QWidget;
  auto* slot = new QVBoxLayout(m_pillsSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  // The old pills belonged to the old toolbar. If the pointer were kept, showPills() would return
  // early and leave the new slot empty, or call deleteLater() on pills that went with that
  // toolbar.
  m_pills = nullptr;
  auto* exportButton =
      new ui::PavButton(m_wide ? QStringLiteral("Export CSV") : QStringLiteral("Export"), [this] { openExport(); },
                        {.key = QStringLiteral("member_directory_export"),
                         .icon = QStringLiteral("table_chart"),
                         .tier = ui::PavPillTier::outlined,
                         .height = 38,
                         .fullWidth = !m_wide,
                         .fontSize = 12.5});
  if (m_wide) {
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    m_search->setFixedWidth(kSearchWidth);
    row->addWidget(m_search, 0, Qt::AlignVCenter);
    row->addWidget(m_pillsSlot, 1, Qt::AlignVCenter);
    row->addWidget(exportButton, 0, Qt::AlignVCenter);
  } else {
    auto* column = new QVBoxLayout(m_toolbar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_search);
    column->addWidget(m_pillsSlot);
    column->addWidget(exportButton);
  }
  m_top->addWidget(m_toolbar);
}

void LeagueMemberDirectoryScreen::render() {
  const bool wide = width() >= core::kWideLayoutMinWidth;
  // Compared before m_wide is overwritten, since the toolbar step below has to know that the
  // layout changed in this very render.
  const bool crossed = wide != m_wide;
  m_wide = wide;
  m_column->layout()->setContentsMargins(m_wide ? 32 : 20, m_wide ? 24 : 16, m_wide ? 32 : 20, 40);
  core::ui::clearLayout(m_rows);
  const auto directory = watch(orgMemberDirectoryProvider(m_orgId));
  // An error wins over any value that is still there: members is then null, which hides the
  // toolbar and leaves the error card alone.
  const std::vector<DirectoryMember>* members = directory.hasError() ? nullptr : directory.value();
  const bool listed = members && !members->empty();
  // The toolbar outlives new data, so the search field keeps its text and
  // focus; it is built again only for the other layout or another count.
  const QString hint = listed ? QStringLiteral("Search %1 members").arg(members->size()) : QString();
  if (listed && (crossed || !m_toolbar || m_search->hint() != hint)) {
    // With the layout unchanged, another count only changes the hint, for example from "Search 6
    // members" to "Search 7 members", and the field stays in place.
    if (m_toolbar && !crossed) {
      m_search->setHint(hint);
    } else {
      buildToolbar(int(members->size()));
    }
  }
  if (m_toolbar) {
    m_toolbar->setVisible(listed);
    showPills();
  }

  if (directory.hasError()) {
    m_rows->addWidget(new ui::EmptyStateCard(QStringLiteral("Members didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  if (!members) return m_rows->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (members->empty()) {
    m_rows->addWidget(new ui::EmptyStateCard(QStringLiteral("No members yet."),
                                             QStringLiteral("Members show up here once a team is linked.")));
    return;
  }
  m_rows->addSpacing(m_wide ? 20 : 16);
  if (m_wide) m_rows->addWidget(new ui::SortableHeaderRow({"NAME", "ROLE", "TEAM", "EMAIL"}, kDirectoryColumns, {}));
  const core::AppTheme& theme = core::themeOf(this);
  int shown = 0;
  for (const DirectoryMember& member : *members) {
    // An entry has to pass both tests. The hint's count comes from the whole directory, so it
    // doesn't shrink as rows are left out here.
    if (!matchesMemberSearch(member, m_searchText) || !matchesMemberFilter(member, m_filter)) continue;
    ++shown;
    m_rows->addWidget(m_wide ? wideRow(member) : narrowRow(member, theme));
  }
  // Reached only with at least one member in the directory, so this text means that the search or
  // the filter left nothing, not that the league is empty.
  if (shown == 0) {
    m_rows->addSpacing(24);
    ui::ThemedText* none =
        leagueText(QStringLiteral("No members match that search."), {.size = 14, .color = mutedColor});
    none->setObjectName(QStringLiteral("member_directory_no_match"));
    m_rows->addWidget(none);
  }
}

}  // namespace qv::leagues
