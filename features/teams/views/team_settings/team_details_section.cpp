#include "features/teams/views/team_settings/team_details_section.h"

#include <QPointer>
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

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// What the section awaits; it may be gone when an await is over.
class TeamDetailsFlows {
 public:
  static async::Task<> rename(QPointer<TeamDetailsSection> section, QString teamId, QString current) {
    ui::TextPromptOptions prompt{.fieldLabel = QStringLiteral("Team name"),
                                 .title = QStringLiteral("Rename team"),
                                 .initialText = current,
                                 .maxLength = TeamDetailsController::kMaxNameLength,
                                 .capitalization = ui::PavCapitalization::words};
    const std::optional<QString> text = co_await ui::showTextPromptSheet(section, std::move(prompt));
    if (!section || !text) co_return;
    const QString name = text->trimmed();
    if (name.isEmpty() || name == current.trimmed()) co_return;
    auto controller = section->read(teamDetailsProvider.notifier());
    const bool renamed = co_await controller->rename(teamId, name);
    if (!renamed || !section) co_return;
    platform::state::Container& container = section->container();
    core::showSnackbar(container, section,
                       core::SnackbarMessage{QStringLiteral("Team renamed"), core::SnackBarType::success});
  }

  static async::Task<> changeSport(QPointer<TeamDetailsSection> section, QString teamId, TeamSport sport) {
    ui::ConfirmSheetOptions confirm{
        .title = QStringLiteral("Change sport?"),
        .body = QStringLiteral("Positions are specific to each sport, so everyone's position on the roster will be "
                               "cleared. Players can pick new ones."),
        .confirmLabel = QStringLiteral("Change sport"),
        .tier = ui::PavConfirmTier::destructive};
    const bool confirmed = co_await ui::showConfirmSheet(section, std::move(confirm));
    if (!confirmed || !section) co_return;
    auto controller = section->read(teamDetailsProvider.notifier());
    co_await controller->changeSport(teamId, sport);
  }

  static async::Task<> changeFormat(std::shared_ptr<TeamDetailsController> controller, QString teamId,
                                    VolleyballFormat format) {
    co_await controller->changeVolleyballFormat(teamId, format);
  }
};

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
  if (m_team.sport == TeamSport::volleyball) {
    m_format =
        new VolleyballFormatRow(m_team.volleyballFormat, [this](VolleyballFormat format) { pickFormat(format); });
    column->addWidget(m_format);
  }
}

void TeamDetailsSection::render() {
  if (m_errors) return;
  m_errors = container().listen(
      teamDetailsProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
}

void TeamDetailsSection::rename() {
  async::spawn(TeamDetailsFlows::rename(this, m_teamId, m_team.name), QStringLiteral("team rename"));
}

void TeamDetailsSection::pickSport(TeamSport sport) {
  if (sport == m_team.sport) return;
  async::spawn(TeamDetailsFlows::changeSport(this, m_teamId, sport), QStringLiteral("team sport"));
}

void TeamDetailsSection::pickFormat(VolleyballFormat format) {
  if (format == m_team.volleyballFormat) return;
  auto controller = read(teamDetailsProvider.notifier());
  async::spawn(TeamDetailsFlows::changeFormat(controller, m_teamId, format), QStringLiteral("volleyball format"));
}

}  // namespace qv::teams
