/*
 * Builds the rows for a team's name, sport and volleyball format, and sends changes to the
 * controller behind teamDetailsProvider. Each pick method starts a detached task in
 * TeamDetailsFlows; rename and sport wait on a sheet first, while a format change is sent straight
 * away. The flows don't handle failures themselves: the controller's state carries them to the
 * listener that render() sets up. The section works from the Team it was built with and never
 * updates that copy, so showing a changed team takes a new section.
 */
#include "features/teams/views/team_settings/team_details_section.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/teams/state/team_details_controller.h"
#include "features/teams/views/common/sport_picker.h"
#include "features/teams/views/common/team_identity_views.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// What the section awaits. The flows hold the page: the section may be
// rebuilt by a team snapshot while a sheet is open.
class TeamDetailsFlows {
 public:
  // Ends without a write when the sheet gives no text, the page has gone, or the name is blank or
  // unchanged. The strings are copies, so a section rebuilt meanwhile doesn't affect them.
  static async::Task<> rename(platform::state::FlowAnchor anchor, QString teamId, QString current) {
    auto controller = anchor.container().read(teamDetailsProvider.notifier());
    anchor.keepListened(teamDetailsProvider);
    ui::TextPromptOptions prompt{.fieldLabel = QStringLiteral("Team name"),
                                 .title = QStringLiteral("Rename team"),
                                 .initialText = current,
                                 .maxLength = TeamDetailsController::kMaxNameLength,
                                 .capitalization = ui::PavCapitalization::words};
    async::Task<std::optional<QString>> asking = ui::showTextPromptSheet(anchor.owner(), std::move(prompt));
    const std::optional<QString> text = co_await std::move(asking);
    if (!anchor || !text) co_return;
    const QString name = text->trimmed();
    // Both sides are compared trimmed: with "Rovers" as the current name, typing " Rovers " ends
    // here and nothing is sent.
    if (name.isEmpty() || name == current.trimmed()) co_return;
    async::Task<bool> renaming = controller->rename(teamId, name);
    const bool renamed = co_await std::move(renaming);
    // A failed rename just stops, because the section's listener shows the error; the snackbar is
    // for success.
    if (!renamed || !anchor) co_return;
    core::showSnackbar(anchor.container(), anchor.owner(),
                       core::SnackbarMessage{QStringLiteral("Team renamed"), core::SnackBarType::success});
  }

  static async::Task<> changeSport(platform::state::FlowAnchor anchor, QString teamId, TeamSport sport) {
    auto controller = anchor.container().read(teamDetailsProvider.notifier());
    anchor.keepListened(teamDetailsProvider);
    ui::ConfirmSheetOptions confirm{
        .title = QStringLiteral("Change sport?"),
        .body = QStringLiteral("Positions are specific to each sport, so everyone's position on the roster will be "
                               "cleared. Players can pick new ones."),
        .confirmLabel = QStringLiteral("Change sport"),
        .tier = ui::PavConfirmTier::destructive};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(confirm));
    const bool confirmed = co_await std::move(asking);
    // Nothing has been sent up to this point, so declining leaves the sport and everyone's
    // positions as they were.
    if (!confirmed || !anchor) co_return;
    async::Task<bool> changing = controller->changeSport(teamId, sport);
    // The result is dropped on purpose: a failure reaches the user through the provider's state.
    co_await std::move(changing);
  }

  // Needs no anchor, as it opens no sheet and shows nothing afterwards. The shared pointer it
  // holds keeps the controller alive until the call is done.
  static async::Task<> changeFormat(std::shared_ptr<TeamDetailsController> controller, QString teamId,
                                    VolleyballFormat format) {
    co_await controller->changeVolleyballFormat(teamId, format);
  }
};

// m_team is declared before the row and the picker, so it is already filled when their
// initialisers read the name and sport from it. Moving those members above it in the class would
// make them read an unset team.
TeamDetailsSection::TeamDetailsSection(QString teamId, Team team, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_team(std::move(team)),
      m_nameRow(new ui::PavListRow(QStringLiteral("Team name"), {.icon = QStringLiteral("edit"),
                                                                 .value = m_team.name,
                                                                 .action = [this] { rename(); },
                                                                 .chevron = true,
                                                                 .sidePadding = false})),
      m_sports(new SportPicker(
          m_team.sport, [this](TeamSport sport) { pickSport(sport); }, allSports())) {
  setObjectName(QStringLiteral("team_details_section"));
  m_nameRow->setObjectName(QStringLiteral("team_details_name"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Team details")));
  column->addWidget(m_nameRow);
  column->addWidget(m_sports);
  // For other sports m_format stays null, so users of formatRow() have to test it.
  if (m_team.sport == TeamSport::volleyball) {
    m_format =
        new VolleyballFormatRow(m_team.volleyballFormat, [this](VolleyballFormat format) { pickFormat(format); });
    column->addWidget(m_format);
  }
}

void TeamDetailsSection::render() {
  // render() can run many times, but the subscription must be made once; a second listener would
  // show the same failure twice.
  if (m_errors) return;
  m_errors = container().listen(
      teamDetailsProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
}

void TeamDetailsSection::rename() {
  // The name passed on is both the sheet's starting text and what the answer is compared with.
  async::spawn(TeamDetailsFlows::rename(platform::state::FlowAnchor(this), m_teamId, m_team.name),
               QStringLiteral("team rename"));
}

void TeamDetailsSection::pickSport(TeamSport sport) {
  // Picking the sport the team already has must not open a sheet that warns about clearing
  // positions.
  if (sport == m_team.sport) return;
  async::spawn(TeamDetailsFlows::changeSport(platform::state::FlowAnchor(this), m_teamId, sport),
               QStringLiteral("team sport"));
}

void TeamDetailsSection::pickFormat(VolleyballFormat format) {
  // A format that is already set is skipped, which saves a write that would change nothing.
  if (format == m_team.volleyballFormat) return;
  auto controller = read(teamDetailsProvider.notifier());
  async::spawn(TeamDetailsFlows::changeFormat(controller, m_teamId, format), QStringLiteral("volleyball format"));
}

}  // namespace qv::teams
