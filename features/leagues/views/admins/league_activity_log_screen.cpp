/*
 * Shows a league's audit log with a search field, as table rows on a wide screen and stacked rows
 * on a narrow one. The constructor builds a fixed column of three parts: m_top for messages and
 * titles, m_head for the search field, and m_rows for the entries. render empties and refills the
 * first and last from orgAuditLogProvider and m_search, but only shows or hides m_head, so the
 * field keeps its text while the rest is rebuilt. A resize causes a rebuild only when it crosses
 * the wide-layout limit.
 */
#include "features/leagues/views/admins/league_activity_log_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/models/org_audit_labels.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kLogMaxWidth = 900;
// Widths for WHEN, ADMIN, ACTION and TARGET in that order; the two without a number have no fixed
// width. The header and the wide rows both use this list, which keeps them aligned.
const std::vector<std::optional<double>> kLogColumns{150.0, std::nullopt, std::nullopt, 160.0};

// A default-made ThemeColor stands for no special colour, so only the dangerous actions stand out.
ui::ThemeColor actionColor(OrgAuditAction action) {
  return isDangerAuditAction(action) ? ui::ThemeColor(dangerColor) : ui::ThemeColor();
}

// The two shapes don't carry the same detail: the wide row has the time of day and puts "-" for a
// missing target, while the narrow one gives the date alone and leaves a missing target out.
QWidget* activityLogRow(const OrgAuditEntry& entry, bool wide) {
  const QString actor = entry.actorName.value_or(QStringLiteral("Admin"));
  const QString label = auditActionLabel(entry.action);
  QWidget* row = nullptr;
  if (wide) {
    row = new ui::PavTable(
        kLogColumns,
        {leagueText(
             core::formatMonthDayUpper(entry.createdAt) + QStringLiteral(", ") + core::formatTimeOfDay(entry.createdAt),
             {.size = 11, .color = mutedColor, .mono = true}),
         leagueText(actor, {.size = 13.5}), leagueText(label, {.size = 13.5, .color = actionColor(entry.action)}),
         leagueText(entry.targetName.value_or(QStringLiteral("-")), {.size = 13.5})},
        {});
  } else {
    row = new QWidget;
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(12);
    // The avatar falls back to "?" where the text says "Admin", so an entry without a name isn't
    // given the initial of a made-up one.
    line->addWidget(new ui::InitialsAvatar(entry.actorName.value_or(QStringLiteral("?")), {.size = 32, .radius = 9}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The label and target are joined with a dot, or the label stands alone when the entry has no
    // target.
    const QString headline = entry.targetName ? label + QStringLiteral(" · ") + *entry.targetName : label;
    texts->addWidget(leagueText(headline, {.size = 14, .weight = 600, .color = actionColor(entry.action)}));
    texts->addWidget(leagueText(actor + QStringLiteral(" · ") + core::formatMonthDayUpper(entry.createdAt),
                                {.size = 12, .color = mutedColor}));
    line->addLayout(texts, 1);
    stack->addLayout(line);
    stack->addWidget(new ui::PavHairline);
  }
  row->setObjectName(QStringLiteral("activity_log_row"));
  return row;
}

}  // namespace

LeagueActivityLogScreen::LeagueActivityLogScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_activity_log_screen"));
  auto* column = new QWidget;
  auto* outer = new QVBoxLayout(column);
  outer->setSpacing(0);
  m_top = new QVBoxLayout;
  outer->addLayout(m_top);
  m_head = new QWidget;
  auto* head = new QVBoxLayout(m_head);
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(6);
  m_head->setObjectName(QStringLiteral("activity_log_head"));
  m_field =
      new ui::PavTextField(QStringLiteral("Search by admin or team"),
                           {.key = QStringLiteral("activity_log_search"), .onChanged = [this](const QString& text) {
                              m_search = text;
                              rebuildNow();
                            }});
  head->addWidget(m_field);
  head->addSpacing(10);
  outer->addWidget(m_head);
  m_rows = new QVBoxLayout;
  m_rows->setSpacing(0);
  outer->addLayout(m_rows);
  outer->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      embedded,
      leagueAppBar(leagueText(QStringLiteral("ACTIVITY LOG"), {.size = 13, .weight = 700, .mono = true}), {},
                   [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(column)));
}

void LeagueActivityLogScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // m_wide still holds the layout last rendered. Crossing the limit changes the shape of the rows,
  // so render must run, and it sets the margins as well.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kLogMaxWidth);
  // m_head sits directly in the scrolled column, so its parent's layout is the outer one from the
  // constructor. render sets the same four margins, and the two places must agree or the column
  // would jump on a resize.
  static_cast<QVBoxLayout*>(m_head->parentWidget()->layout())->setContentsMargins(side, 16, side, 40);
}

void LeagueActivityLogScreen::render() {
  m_wide = width() >= core::kWideLayoutMinWidth;
  // m_head is left out: clearing it would destroy the field while the user types, as each
  // keystroke leads here.
  for (QVBoxLayout* box : {m_top, m_rows}) {
    core::ui::clearLayout(box);
  }
  const int side = centredColumnSide(width(), m_wide, kLogMaxWidth);
  static_cast<QVBoxLayout*>(m_head->parentWidget()->layout())->setContentsMargins(side, 16, side, 40);

  const auto log = watch(orgAuditLogProvider(m_orgId));
  // Taken from the full log and not from the search result, so a search that matches nothing
  // doesn't hide the field needed to change it.
  const bool hasEntries = log.value() && !log.value()->empty();
  m_head->setVisible(hasEntries);
  // Tested before the value, so an error takes precedence even if the state still holds entries.
  if (log.hasError()) {
    m_top->addWidget(new ui::EmptyStateCard(QStringLiteral("The activity log didn't load."),
                                            QStringLiteral("Check your connection and try again.")));
    return;
  }
  // Neither an error nor a value means that the log is still on its way.
  if (!log.value()) return m_top->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (!hasEntries) {
    m_top->addWidget(new ui::EmptyStateCard(QStringLiteral("Nothing logged yet."),
                                            QStringLiteral("Admin actions show up here as they happen.")));
    return;
  }
  m_top->addWidget(leagueText(QStringLiteral("Activity log"), {.size = m_wide ? 26.0 : 24.0, .weight = 700}));
  m_top->addSpacing(4);
  m_top->addWidget(leagueText(QStringLiteral("ADMIN ACTIONS ONLY"), {.size = 10.5, .color = mutedColor, .mono = true}));
  m_top->addSpacing(14);
  if (m_wide) m_rows->addWidget(new ui::SortableHeaderRow({"WHEN", "ADMIN", "ACTION", "TARGET"}, kLogColumns, {}));
  for (const OrgAuditEntry& entry : *log.value()) {
    // Filtering happens here on the loaded entries, so a search starts no new request. When
    // nothing matches, the titles stay with no rows beneath them.
    if (matchesActivitySearch(entry, m_search)) m_rows->addWidget(activityLogRow(entry, m_wide));
  }
}

}  // namespace qv::leagues
