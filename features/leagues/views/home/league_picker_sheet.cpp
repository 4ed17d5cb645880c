/*
 * Lets an admin of several leagues choose the one to look at, and takes them there. `openMyLeague`
 * decides from the loaded leagues whether to do nothing, navigate directly or hand over to
 * `showLeaguePicker`, which shows the sheet and waits for it. In the sheet, a tap sets the
 * selection and `refresh` carries it to the row outlines and to the button's action. The chosen id
 * travels back as the sheet's result, and `showLeaguePicker` then saves it and navigates.
 */
#include "features/leagues/views/home/league_picker_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/models/org_team_summary.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/views/common/sport_label.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

// A row outlined in the accent colour over a faint accent fill while selected.
class PickerRow : public QWidget {
 public:
  explicit PickerRow(const Organization& league) {
    setObjectName(QStringLiteral("league_picker_row"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addWidget(new LeagueAvatar(league.name, league.colorHex, league.logoUrl, 36));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(leagueText(league.name, {.size = 14.5, .weight = 600}));
    names->addWidget(leagueText(leaguePickerLine(league), {.size = 12.5, .color = mutedColor}));
    layout->addLayout(names, 1);
  }
  // Repaints without rebuilding children, since the selection shows nowhere but in `paintEvent`.
  void setSelected(bool selected) {
    m_selected = selected;
    update();
  }
  bool isSelected() const { return m_selected; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = core::primaryColor(this);
    QColor fill = accent;
    fill.setAlphaF(m_selected ? 0.08 : 0);
    painter.setBrush(fill);
    QColor line = m_selected ? accent : core::onSurfaceColor(this);
    if (!m_selected) line.setAlphaF(0.12);
    painter.setPen(QPen(line, m_selected ? 1.5 : 1));
    // The inset is half of the 1.5 pen, which is centred on the path, so the thick outline ends at
    // the widget's edge instead of being clipped. The 1 px outline uses the same inset, so the
    // shape stays put when the selection changes.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
  }

 private:
  bool m_selected = false;
};

}  // namespace

QString leaguePickerLine(const Organization& league) {
  QStringList parts{teams::sportLabel(league.sport), teamCountText(league.teamIds.size())};
  if (league.status == OrgStatus::archived) parts << QStringLiteral("archived");
  return parts.join(QStringLiteral(" · "));
}

LeaguePickerSheet::LeaguePickerSheet(std::vector<Organization> leagues, std::optional<QString> currentId,
                                     QWidget* parent)
    : QWidget(parent), m_leagues(std::move(leagues)) {
  setObjectName(QStringLiteral("league_picker_sheet"));
  // Reads `m_leagues`, because the `leagues` parameter has been moved from by now. A given
  // `currentId` wins over the first league; with neither, the selection stays empty.
  m_selected = currentId ? currentId : (m_leagues.empty() ? std::nullopt : m_leagues.front().id);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 22, 20, 20);
  layout->setSpacing(8);
  layout->addWidget(leagueText(QStringLiteral("Which league?"), {.size = 19, .weight = 700}));
  layout->addWidget(leagueText(QStringLiteral("You're an admin on more than one. Pick one now - switch anytime from "
                                              "the league name up top."),
                               {.size = 13, .color = mutedColor, .maxLines = 0}));
  layout->addSpacing(6);
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  for (const Organization& league : m_leagues) {
    auto* row = new PickerRow(league);
    const QString id = league.id.value_or(QString());
    auto* pressable = new ui::PavHoverRow(row, [this, id] { select(id); });
    pressable->setProperty("orgId", id);
    // Pushed in the order of `m_leagues`, because `refresh` pairs row i with league i.
    m_rows.push_back(row);
    rows->addWidget(pressable);
  }
  layout->addWidget(ui::makeVerticalScrollArea(list), 1);
  layout->addSpacing(8);
  m_continue = new ui::PavButton(QStringLiteral("Continue"), {},
                                 {.key = QStringLiteral("league_picker_continue"), .height = 48, .fullWidth = true});
  layout->addWidget(m_continue);
  // Must come after the rows and the button exist, as it writes to both.
  refresh();
}

void LeaguePickerSheet::select(const QString& orgId) {
  m_selected = orgId;
  refresh();
}

void LeaguePickerSheet::refresh() {
  // The cast holds because the constructor puts nothing but `PickerRow` objects into `m_rows`.
  for (size_t i = 0; i < m_rows.size(); ++i)
    static_cast<PickerRow*>(m_rows[i])->setSelected(m_leagues[i].id == m_selected);
  if (m_selected) {
    // The action holds a copy of the id, so each change of selection has to install a new action.
    const QString chosen = *m_selected;
    m_continue->setAction([this, chosen] { ui::closeNearestSheet(this, chosen); });
  } else {
    m_continue->setAction({});
  }
}

async::Task<> showLeaguePicker(QWidget* context, std::optional<QString> currentId, std::vector<Organization> leagues,
                               LeagueHomeHooks hooks) {
  // Made before the first suspension: after the wait the code goes through the anchor and no
  // longer touches `context`, which may have been destroyed while the sheet was open.
  platform::state::FlowAnchor anchor(context);
  ui::SheetContentBuilder content = [leagues, currentId] { return new LeaguePickerSheet(leagues, currentId); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(context, std::move(content));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // No result means the sheet closed without a choice, so nothing is saved and the page stays.
  if (!chosen || !anchor) co_return;
  const QString orgId = chosen->toString();
  if (hooks.saveLastViewedLeague) hooks.saveLastViewedLeague(anchor.container(), orgId);
  if (platform::router::Router* router = platform::router::routerOf(anchor.owner()))
    router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), orgId}});
}

async::Task<> openMyLeague(QWidget* context, std::optional<QString> currentId, LeagueHomeHooks hooks) {
  platform::state::Container& container = platform::state::containerOf(context);
  const auto mine = container.read(myOrganizationsProvider);
  // Leagues that have not loaded count as none, so a tap during loading does nothing.
  const std::vector<Organization> leagues = mine.value() ? *mine.value() : std::vector<Organization>{};
  if (leagues.empty()) co_return;
  if (leagues.size() == 1) {
    const std::optional<QString> only = leagues.front().id;
    // Stops for a league without an id as well as for the one already shown.
    if (!only || only == currentId) co_return;
    if (platform::router::Router* router = platform::router::routerOf(context))
      router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), *only}});
    co_return;
  }
  // Reached with two or more leagues. The hooks matter on this path alone; the single league above
  // is opened without recording it.
  async::Task<> picking = showLeaguePicker(context, std::move(currentId), leagues, std::move(hooks));
  co_await picking;
}

}  // namespace qv::leagues
