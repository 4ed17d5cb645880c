/*
 * Builds the parts of the league settings that end a league or mark it as archived. Each
 * constructor settles its content from flags such as owner, embedded and running, and nothing here
 * changes it afterwards, so a change of state needs a new widget. A tap either pushes a league
 * page or calls startSettingsFlow with a lambda that carries its own copy of the league. While an
 * action is running those flow callbacks are left empty, and the rows and cards are still shown.
 * Card and banner backgrounds are painted by hand from the current theme.
 */
#include "features/leagues/views/settings/league_lifecycle_sections.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/settings/league_lifecycle_flows.h"
#include "features/leagues/views/settings/league_settings_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

// Gives back a function of the theme, not a finished colour, so the icon, the title and the tint
// in paintEvent all resolve the same choice against the theme in use.
ui::ThemeColor cardColor(bool destructive) {
  return destructive ? ui::ThemeColor(dangerColor)
                     : ui::ThemeColor([](const core::AppTheme& theme) { return theme.scheme.onSurface; });
}

// The card's icon, title and explanation.
QWidget* cardText(const LeagueActionCardOptions& options, double iconSize) {
  // Created without a parent: the caller must add it to a layout, which hands it to the card's
  // widget tree.
  auto* text = new QWidget;
  auto* column = new QVBoxLayout(text);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  const ui::ThemeColor colour = cardColor(options.destructive);
  head->addWidget(new ui::ThemedIcon(options.icon, iconSize, colour));
  // The stretch of 1 gives the title all the width the icon leaves.
  head->addWidget(leagueText(options.title, {.size = 15, .weight = 600, .color = colour}), 1);
  column->addLayout(head);
  auto* explanation = new ui::ThemedText(options.explanation,
                                         [](const core::AppTheme& theme) {
                                           core::TextStyle style =
                                               theme.text.bodyMedium.withSize(13).withColor(theme.pav.muted);
                                           style.height = 1.5;
                                           return style;
                                         },
                                         {.maxLines = 0});
  column->addWidget(explanation);
  return text;
}

QWidget* note(const QString& text) { return leagueText(text, {.size = 13, .color = mutedColor, .maxLines = 0}); }

}  // namespace

// `options` is moved into m_options first, so the body has to read m_options throughout. The wide
// form returns early with m_button set; the narrow form falls through and leaves it null.
LeagueActionCard::LeagueActionCard(LeagueActionCardOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  // A default name: LeagueDangerZone overwrites it on both of its cards, so a search for this name
  // doesn't find those.
  setObjectName(QStringLiteral("league_action_card"));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  if (m_options.wide) {
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(cardText(m_options, 20));
    // The button gets a copy of the action, and m_options keeps the original, which hasAction()
    // goes on testing.
    auto* button = new ui::PavButton(m_options.buttonLabel, m_options.action,
                                     {.key = QStringLiteral("league_action_button"),
                                      .tier = ui::PavPillTier::outlined,
                                      .height = 36,
                                      .fontSize = 13});
    column->addWidget(button, 0, Qt::AlignLeft);
    m_button = button;
    return;
  }
  column->setContentsMargins(0, 0, 0, 0);
  // Undoes the spacing of 12 set at the top, so that the rule sits directly on the row.
  column->setSpacing(0);
  column->addWidget(new ui::PavHairline);
  // The vertical padding of 12 is inside the widget given to the hover row, not in the outer
  // column, so it is part of the row and not a gap around it.
  auto* padded = new QWidget;
  auto* inner = new QVBoxLayout(padded);
  inner->setContentsMargins(0, 12, 0, 12);
  inner->addWidget(cardText(m_options, 19));
  auto* row = new ui::PavHoverRow(padded, m_options.action);
  row->setObjectName(QStringLiteral("league_action_row"));
  column->addWidget(row);
}

// The narrow form paints no background of its own. For the wide one the theme is read at each
// paint, so the tint follows a theme change without being stored.
void LeagueActionCard::paintEvent(QPaintEvent*) {
  if (!m_options.wide) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // cardColor returns a function, which is called at once with this widget's theme. The alpha then
  // thins the colour to 6% for a destructive card and 5% for a neutral one, so the text in the
  // same colour stays readable on top.
  QColor tint = cardColor(m_options.destructive)(core::themeOf(this));
  tint.setAlphaF(m_options.destructive ? 0.06 : 0.05);
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

// `owner` changes just the second sentence, which points the owner to where the league can be
// unarchived and tells others who can do it. The banner itself has nothing to tap.
ArchivedLeagueBanner::ArchivedLeagueBanner(bool owner, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("archived_league_banner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("inventory_2"), 20, warningColor), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  column->addWidget(
      leagueText(QStringLiteral("ARCHIVED · READ-ONLY"), {.size = 11, .color = warningColor, .mono = true}));
  column->addWidget(leagueText(
      owner ? QStringLiteral("Standings, schedule and history stay readable. Unarchive it in League settings to make "
                             "changes again.")
            : QStringLiteral("Standings, schedule and history stay readable. Only the league owner can unarchive it."),
      {.size = 13, .maxLines = 0}));
  row->addLayout(column, 1);
}

void ArchivedLeagueBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor amber = warningColor(core::themeOf(this));
  // Fill and border are the same amber at different strengths, 10% and 35%, so both follow the
  // theme's warning colour.
  QColor fill = amber;
  fill.setAlphaF(0.10);
  QColor border = amber;
  border.setAlphaF(0.35);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // A pen of width 1 is drawn centred on the path, so the half-pixel inset keeps the whole outline
  // inside the widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0
  // to 200.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The owner gets a row to the admins page and a note, any other admin the row that leaves. The
// owner's row just opens a page, so it doesn't look at `running`.
LeagueLeaveSection::LeagueLeaveSection(const Organization& league, bool owner, bool embedded, bool running,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("league_leave_section"));
  // Copied out, as `league` is a reference and the lambdas below run long after the constructor
  // has returned.
  const QString orgId = league.id.value_or(QString());
  std::vector<QWidget*> rows;
  if (owner) {
    auto* transfer =
        new ui::PavListRow(QStringLiteral("Transfer ownership first"),
                           {.icon = QStringLiteral("swap_horiz"),
                            .action = [this, orgId] { pushLeagueRoute(this, QStringLiteral("org-admins"), orgId); },
                            .chevron = true,
                            .sidePadding = false});
    transfer->setObjectName(QStringLiteral("league_transfer_first"));
    rows.push_back(transfer);
    rows.push_back(
        note(QStringLiteral("You own this league, so you can't leave it. Make another admin the owner, "
                            "then leave - or archive or delete the league instead.")));
  } else {
    // Left empty while `running`: the row is built either way, but then has no action to start.
    std::function<void()> leave;
    if (!running) {
      // The league is captured by value twice, once for the row and once for the flow, so each tap
      // starts with its own copy. The inner lambda is no coroutine; it returns the task of
      // confirmLeaveLeague, whose parameters live in that coroutine's own frame and outlast the
      // lambda.
      leave = [this, league, orgId] {
        startSettingsFlow(
            this, orgId,
            [league](platform::state::FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
              return confirmLeaveLeague(std::move(anchor), league, std::move(actions));
            },
            QStringLiteral("leave league"));
      };
    }
    auto* leaveRow =
        new ui::PavListRow(QStringLiteral("Leave this league"),
                           {.icon = QStringLiteral("logout"), .action = std::move(leave), .sidePadding = false});
    leaveRow->setObjectName(QStringLiteral("league_leave"));
    rows.push_back(leaveRow);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(leagueSettingsGroup(QStringLiteral("Leave"), std::move(rows), embedded));
}

// For anyone but the owner this stops after a heading in the default colour and a note, so no card
// or flow is built. The owner gets a heading in the danger colour, the archive or unarchive card,
// then the delete card.
LeagueDangerZone::LeagueDangerZone(const Organization& league, bool owner, bool embedded, bool running, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("league_danger_zone"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (!owner) {
    column->addWidget(new ui::PavSectionHeader(QStringLiteral("When the league folds")));
    column->addWidget(note(QStringLiteral("Only the league owner can archive or delete it.")));
    return;
  }
  column->addWidget(
      new ui::PavSectionHeader(QStringLiteral("When the league folds"), {.color = ui::ThemeColor(dangerColor)}));
  const QString orgId = league.id.value_or(QString());
  // Wraps a flow as a card's action, or gives an empty function while `running`, which makes the
  // card's hasAction() false. The returned lambda holds everything by value because this helper
  // dies with the constructor. It passes on a copy of `flow` at each call, so a card can be tapped
  // again after its sheet was declined.
  const auto flowAction = [this, running, orgId](SettingsFlow flow, QString name) -> std::function<void()> {
    if (running) return {};
    return [this, orgId, flow = std::move(flow), name] { startSettingsFlow(this, orgId, flow, name); };
  };
  const bool archived = league.status == OrgStatus::archived;
  // Holds what both forms share; the branches fill in the rest. `destructive` stays false, so
  // archiving and unarchiving are drawn in the neutral colour.
  LeagueActionCardOptions fold{.wide = embedded};
  if (archived) {
    fold.icon = QStringLiteral("unarchive");
    fold.title = QStringLiteral("Unarchive league");
    fold.explanation =
        QStringLiteral("This league is read-only. Unarchiving lets admins schedule, announce and link teams again.");
    fold.buttonLabel = QStringLiteral("Unarchive");
    fold.action = flowAction(
        [league](platform::state::FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
          return confirmUnarchiveLeague(std::move(anchor), league, std::move(actions));
        },
        QStringLiteral("unarchive league"));
  } else {
    fold.icon = QStringLiteral("inventory_2");
    fold.title = QStringLiteral("Archive league");
    fold.explanation = QStringLiteral(
        "Read-only. Standings, schedule, and season history stay visible to everyone who could see them before. "
        "Linked teams unlink and carry on independently, same as delete.");
    fold.buttonLabel = QStringLiteral("Archive");
    fold.action = flowAction(
        [league](platform::state::FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
          return confirmArchiveLeague(std::move(anchor), league, std::move(actions));
        },
        QStringLiteral("archive league"));
  }
  auto* foldCard = new LeagueActionCard(std::move(fold));
  // `fold` has been moved from by now, so the name is chosen from `archived`.
  foldCard->setObjectName(archived ? QStringLiteral("league_unarchive_card") : QStringLiteral("league_archive_card"));
  column->addWidget(foldCard);
  // Offered for an active and an archived league alike. `running` doesn't say which action is
  // under way, so the label reads "Working…" for any of them, together with an empty action. The
  // narrow form makes no button and so doesn't show the label.
  auto* deleteCard = new LeagueActionCard(
      {.icon = QStringLiteral("delete_outline"),
       .title = QStringLiteral("Delete league"),
       .explanation = QStringLiteral("Erases it instead of preserving it read-only. Linked teams unlink cleanly and "
                                     "carry on as normal, independent teams - nothing about their roster, schedule, "
                                     "or history changes."),
       .buttonLabel = running ? QStringLiteral("Working…") : QStringLiteral("Delete"),
       .wide = embedded,
       .action = flowAction(
           [league](platform::state::FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
             return confirmDeleteLeague(std::move(anchor), league, std::move(actions));
           },
           QStringLiteral("delete league")),
       .destructive = true});
  deleteCard->setObjectName(QStringLiteral("league_delete_card"));
  column->addWidget(deleteCard);
  column->addWidget(
      leagueText(QStringLiteral("OWNER ONLY · TYPE-TO-CONFIRM"),
                 {.size = 10, .color = [](const core::AppTheme& theme) { return theme.pav.faint; }, .mono = true}));
}

}  // namespace qv::leagues
