/*
 * Shows a team's photo and jersey and lets them be changed, as two compact list rows or, when
 * embedded, as larger blocks with an avatar and a jersey drawing. Both forms share the same
 * endings: photos go to the controller's uploadPhoto(), and jersey edits open the
 * "jersey-designer" route. Upload failures come back through teamDetailsProvider to the listener
 * that render() sets up. The values shown are read from the Team given at construction.
 */
#include "features/teams/views/team_settings/team_look_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/color_parse.h"
#include "core/ui/avatars/editable_avatar.h"
#include "core/ui/avatars/gallery_image.h"
#include "core/ui/avatars/photo_upload_button.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/state/team_details_controller.h"
#include "features/teams/views/jersey/jersey_designer_args.h"
#include "features/teams/views/jersey/jersey_style.h"
#include "features/teams/views/jersey/jersey_view.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

// The upload's failure reaches the user through the section's listener.
async::Task<> uploadWith(std::shared_ptr<TeamDetailsController> controller, QString teamId,
                         platform::device::PickedImage image) {
  co_await controller->uploadPhoto(teamId, std::move(image));
}

// Touches no part of the section after it starts: it owns a shared pointer to the controller and a
// copy of the id, so the section may be rebuilt while the gallery is open.
async::Task<> pickAndUpload(std::shared_ptr<TeamDetailsController> controller, QString teamId) {
  const std::optional<platform::device::PickedImage> image = co_await ui::pickGalleryImage();
  // No image means nothing was picked, so the flow ends without calling the controller or showing
  // anything.
  if (!image) co_return;
  co_await controller->uploadPhoto(teamId, *image);
}

ui::ThemedText* mutedText(const QString& text) {
  return new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); },
      {.maxLines = 0});
}

}  // namespace

// Joins the two labels into one line and lowers the case of the colour alone: labels "Stripes" and
// "White" would give "Stripes · white numbers".
QString jerseyRowValue(const JerseyDesign& jersey) {
  return jerseyPatternLabel(jersey.pattern) + QStringLiteral(" · ") +
         jerseyNumberColorLabel(jersey.numberColor).toLower() + QStringLiteral(" numbers");
}

TeamLookSection::TeamLookSection(QString teamId, Team team, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_team(std::move(team)) {
  setObjectName(QStringLiteral("team_look_section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Both builders read m_team, which the initialiser list has already filled; just one of them
  // runs in each section.
  column->addWidget(embedded ? hubBlocks() : pageRows());
}

QWidget* TeamLookSection::pageRows() {
  m_photoRow = new ui::PavListRow(QStringLiteral("Team photo"),
                                  {.icon = QStringLiteral("add_a_photo"),
                                   .value = m_team.photoUrl ? QStringLiteral("Set") : QStringLiteral("Not set"),
                                   .action = [this] { pickPhoto(); },
                                   .chevron = true});
  m_jerseyRow = new ui::PavListRow(QStringLiteral("Jersey design"), {.icon = QStringLiteral("checkroom"),
                                                                     .value = jerseyRowValue(m_team.jersey),
                                                                     .action = [this] { openJerseyDesigner(); },
                                                                     .chevron = true});
  return new ui::PavSettingsGroup(QStringLiteral("Look"), {m_photoRow, m_jerseyRow});
}

QWidget* TeamLookSection::hubBlocks() {
  // Given to both the avatar and the upload button, so either one leads to the same upload. It
  // captures this and looks the controller up at call time, so it must not be called once the
  // section is gone.
  auto upload = [this](platform::device::PickedImage image) {
    return uploadWith(read(teamDetailsProvider.notifier()), m_teamId, std::move(image));
  };
  // A team without a photo passes an empty URL here, along with the name and the jersey's accent
  // colour.
  auto* avatar = new ui::EditableAvatar(m_team.name, m_team.photoUrl.value_or(QString()),
                                        core::parseHexColor(m_team.jersey.accentHex), upload);
  // The error callback is empty because the listener from render() already reports a failed
  // upload; a message here would be a second one.
  auto* button = new ui::PhotoUploadButton(upload, [](std::exception_ptr) {});
  auto* photoText = new QVBoxLayout;
  photoText->setSpacing(10);
  photoText->addWidget(
      mutedText(QStringLiteral("Shown wherever the team appears - the switcher, My teams, the top bar.")));
  photoText->addWidget(button, 0, Qt::AlignLeft);
  auto* photo = new QHBoxLayout;
  photo->setSpacing(18);
  photo->addWidget(avatar, 0, Qt::AlignTop);
  photo->addLayout(photoText, 1);

  auto* jersey =
      new JerseyView(jerseyLookOf(m_team.jersey, jerseySilhouetteForSport(m_team.sport), QStringLiteral("23")), 64);
  auto* edit = new ui::PavButton(QStringLiteral("Edit jersey"), [this] { openJerseyDesigner(); },
                                 {.key = QStringLiteral("team_look_edit_jersey"),
                                  .icon = QStringLiteral("edit"),
                                  .tier = ui::PavPillTier::outlined,
                                  .height = 40});
  auto* jerseyText = new QVBoxLayout;
  jerseyText->setSpacing(10);
  jerseyText->addWidget(
      mutedText(QStringLiteral("Every player's default profile picture, until they add a real photo.")));
  jerseyText->addWidget(edit, 0, Qt::AlignLeft);
  auto* jerseyRow = new QHBoxLayout;
  jerseyRow->setSpacing(18);
  jerseyRow->addWidget(jersey, 0, Qt::AlignTop);
  jerseyRow->addLayout(jerseyText, 1);

  // The photo and jersey layouts were created without a parent; adding them to this column hands
  // them and their widgets over to blocks.
  auto* blocks = new QWidget;
  auto* column = new QVBoxLayout(blocks);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Team photo")));
  column->addLayout(photo);
  column->addSpacing(14);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Jersey design")));
  column->addLayout(jerseyRow);
  return blocks;
}

void TeamLookSection::render() {
  // Keeps repeated renders from adding another listener, which would show each failure more than
  // once.
  if (m_errors) return;
  m_errors = container().listen(
      teamDetailsProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
}

void TeamLookSection::pickPhoto() {
  // The controller is fetched before the task starts, so the task never has to reach back into the
  // section for it.
  async::spawn(pickAndUpload(read(teamDetailsProvider.notifier()), m_teamId), QStringLiteral("team photo"));
}

void TeamLookSection::openJerseyDesigner() {
  platform::router::Router* router = pageRouter(this);
  // Without a router there is nowhere to go, so the press does nothing.
  if (!router) return;
  // The team id travels in the route's parameters, while the current sport and design go along as
  // an argument object, so the designer receives the jersey as this section shows it.
  router->pushNamed(QStringLiteral("jersey-designer"), {{QStringLiteral("teamId"), m_teamId}}, {},
                    JerseyDesignerArgs{.sport = m_team.sport, .jersey = m_team.jersey, .setUp = false});
}

}  // namespace qv::teams
