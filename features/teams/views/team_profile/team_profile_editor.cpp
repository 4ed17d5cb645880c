#include "features/teams/views/team_profile/team_profile_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/side_column_layout.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/teams/models/positions.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/player_profile_controller.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/fields/content_slot.h"
#include "features/teams/views/fields/digits_only_formatter.h"
#include "features/teams/views/fields/height_input.h"
#include "features/teams/views/fields/whole_number.h"
#include "features/teams/views/onboarding/player_attribute.h"
#include "features/teams/views/onboarding/position_chooser.h"
#include "features/teams/views/roster/roster_row_preview.h"
#include "features/teams/views/routing/page_router.h"
#include "features/teams/views/team_settings/leave_team_button.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

QWidget* header(const QString& title) { return new ui::PavSectionHeader(title); }

// The "Manager only" switch in its rounded, faintly bordered box.
class ManagerOnlyBox : public QWidget {
 public:
  explicit ManagerOnlyBox(QWidget* row) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(row);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(core::themeOf(this).pav.rule, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
  }
};

QWidget* rowOf(std::vector<std::pair<QWidget*, int>> items, int gap) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(gap);
  for (auto [widget, stretch] : items) row->addWidget(widget, stretch, Qt::AlignTop);
  return holder;
}

}  // namespace

// What the editor awaits; it may be gone when an await is over.
class TeamProfileFlows {
 public:
  static async::Task<> save(QPointer<TeamProfileEditor> view, std::shared_ptr<PlayerProfileController> controller,
                            OwnProfile profile) {
    const bool saved = co_await controller->saveOwnProfile(std::move(profile));
    // A failed save leaves the editor dirty; the controller keeps the error.
    if (saved && view) view->saved();
  }
};

TeamProfileEditor::TeamProfileEditor(QString teamId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_embedded(embedded),
      m_name(new ui::PavTextField(QStringLiteral("Name on this team"),
                                  {.key = QStringLiteral("team_profile_name"),
                                   .hint = QStringLiteral("Jordan Rivera"),
                                   .note = QStringLiteral("Shown on the roster and in chat, on this team only."),
                                   .scale = ui::PavFieldScale::display,
                                   .onChanged = [this](const QString&) { edited(Field::name); },
                                   .capitalization = ui::PavCapitalization::words,
                                   .maxLength = 40})),
      m_number(new ui::PavTextField(QStringLiteral("Number"),
                                    {.key = QStringLiteral("team_profile_number"),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .onChanged = [this](const QString&) { edited(Field::number); },
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 2})),
      m_height(new ui::PavTextField(QStringLiteral("Height"),
                                    {.key = QStringLiteral("team_profile_height"),
                                     .hint = QStringLiteral("5'11\""),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .onChanged = [this](const QString&) { edited(Field::height); },
                                     .extraFormatters = {std::make_shared<HeightInputFormatter>()}})),
      m_weight(new ui::PavTextField(QStringLiteral("Weight, lbs"),
                                    {.key = QStringLiteral("team_profile_weight"),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .onChanged = [this](const QString&) { edited(Field::weight); },
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 3})),
      m_phone(new ui::PavTextField(QStringLiteral("Phone number"),
                                   {.key = QStringLiteral("team_profile_phone"),
                                    .note = QStringLiteral("Only your teammates see it. Shared across every team."),
                                    .keyboardType = ui::PavKeyboardType::phone,
                                    .onChanged = [this](const QString&) { edited(Field::phone); },
                                    .maxLength = 20})),
      m_managerOnlyRow(new ui::PavSwitchRow(QStringLiteral("Manager only"),
                                            QStringLiteral("You're not playing - skip position, number, and stats."),
                                            false, [this](bool on) { setManagerOnly(on); })),
      m_noSeason(new ui::ThemedText(
          QStringLiteral("No active season yet. Your name on the roster and your "
                         "position/jersey show up here once the team has one."),
          [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); },
          {.maxLines = 0})),
      m_positionSlot(contentSlot()),
      m_attributeSlot(contentSlot()),
      m_save(new ui::PavButton(
          QStringLiteral("Save"), {},
          {.key = QStringLiteral("team_profile_save"), .height = embedded ? 40.0 : 52.0, .fullWidth = !embedded})),
      m_preview(new RosterRowPreview(m_teamId, !embedded)),
      m_leaveSlot(contentSlot()) {
  setObjectName(QStringLiteral("team_profile_editor"));
  m_managerOnlyRow->setObjectName(QStringLiteral("team_profile_manager_only"));
  m_managerOnlyBox = new ManagerOnlyBox(m_managerOnlyRow);
  m_number->setFixedWidth(110);
  m_nameRow = rowOf({{m_name, 1}, {m_number, 0}}, 18);
  m_rosterSection = new QWidget;
  auto* roster = new QVBoxLayout(m_rosterSection);
  roster->setContentsMargins(0, 0, 0, 0);
  roster->setSpacing(12);
  roster->addWidget(header(QStringLiteral("On the roster")));
  roster->addWidget(m_positionSlot);
  m_aboutHeader = header(QStringLiteral("About you"));
  m_contactHeader = header(QStringLiteral("Contact"));
  m_bodyFacts = rowOf({{m_height, 1}, {m_weight, 1}}, 18);

  auto* sections = new QWidget;
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(m_managerOnlyBox);
  column->addWidget(header(QStringLiteral("Your name")));
  column->addWidget(m_nameRow);
  column->addWidget(m_noSeason);
  column->addWidget(m_rosterSection);
  column->addWidget(m_aboutHeader);
  column->addWidget(m_contactHeader);
  if (embedded) {
    // Height, weight and phone share one row, 1 : 1 : 2.
    static_cast<QHBoxLayout*>(m_bodyFacts->layout())->addWidget(m_phone, 2, Qt::AlignTop);
    column->addWidget(m_bodyFacts);
  } else {
    column->addWidget(m_bodyFacts);
    column->addWidget(m_phone);
  }
  column->addWidget(m_attributeSlot);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(embedded ? embeddedLayout(sections) : standaloneLayout(sections));
  useSport(TeamSport::other);
  arrange();
  showStatus();
}

QWidget* TeamProfileEditor::standaloneLayout(QWidget* sections) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 12, 20, 40);
  column->setSpacing(18);
  column->addWidget(m_preview);
  column->addWidget(sections);
  column->addWidget(m_save);
  column->addWidget(new ui::PavHairline);
  column->addWidget(m_leaveSlot);
  column->addStretch(1);
  return ui::makeVerticalScrollArea(content);
}

QWidget* TeamProfileEditor::embeddedLayout(QWidget* sections) {
  m_status = new ui::ThemedText(QString(), [](const core::AppTheme& theme) { return theme.pav.monoLabel; });
  auto* cancel = new ui::PavTextButton(QStringLiteral("Cancel"),
                                       [this] {
                                         platform::router::Router* router = pageRouter(this);
                                         if (router && router->canPop()) router->pop();
                                       },
                                       {.key = QStringLiteral("team_profile_cancel")});
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(m_status);
  titles->addWidget(new ui::ThemedText(QStringLiteral("Team profile"), [](const core::AppTheme& theme) {
    return theme.text.headlineMedium.withColor(theme.scheme.onSurface);
  }));
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addLayout(titles, 1);
  head->addWidget(cancel, 0, Qt::AlignVCenter);
  head->addWidget(m_save, 0, Qt::AlignVCenter);

  auto* side = new QWidget;
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(18);
  sideColumn->addWidget(m_preview);
  sideColumn->addWidget(new ui::PavHairline);
  sideColumn->addWidget(m_leaveSlot);
  sideColumn->addStretch(1);

  // The preview beside the form, or below it where both do not fit.
  auto* columns = new ui::SideColumnLayout(300, 40, 32);
  columns->addWidget(sections);
  columns->addWidget(side);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(32, 26, 32, 40);
  column->setSpacing(24);
  column->addLayout(head);
  column->addLayout(columns);
  column->addStretch(1);
  return ui::makeVerticalScrollArea(content);
}

void TeamProfileEditor::render() {
  const auto user = watch(accounts::currentUserStreamProvider);
  const auto team = watch(teamProvider(m_teamId));
  const auto seasonId = watch(currentSeasonIdProvider(m_teamId));
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const auto profile = watch(playerProfileProvider);
  if (uid) {
    const auto membership = watch(myMembershipProvider(m_teamId, *uid));
    m_membership = membership.value() ? *membership.value() : std::nullopt;
  } else {
    m_membership.reset();
  }
  m_manager = m_membership && isManagerRole(m_membership->role);

  if (const auto* document = user.value(); document && *document && m_userAppliedFor != (*document)->uid) {
    applyUser(**document);
  }
  m_teamLoaded = team.value() != nullptr;
  const QString teamName = m_teamLoaded ? team.value()->name : QString();
  if (!m_leaveButton || teamName != m_teamName) {
    m_teamName = teamName;
    m_leaveButton = new LeaveTeamButton(m_teamId, m_teamLoaded ? m_teamName : QStringLiteral("this team"));
    replaceSlotContent(m_leaveSlot, m_leaveButton);
  }
  useSport(m_teamLoaded ? team.value()->sport : TeamSport::other);
  if (const auto* running = seasonId.value()) m_seasonId = *running;
  m_ownEntry.request(container(), this, m_teamId, uid, seasonId.value() ? *seasonId.value() : std::nullopt,
                     [this](const std::optional<RosterEntry>& entry) { applyEntry(entry); });
  m_loading = profile.isLoading();
  arrange();
  showStatus();
}

void TeamProfileEditor::edited(Field which) {
  if (m_applying) return;
  m_edited.insert(which);
  m_dirty = true;
  m_saved = false;
  updatePreview();
  showStatus();
}

void TeamProfileEditor::setText(ui::PavTextField* target, Field which, const QString& text) {
  // What the member typed stays: loaded values fill only untouched fields.
  if (m_edited.contains(which)) return;
  m_applying = true;
  target->setText(text);
  m_applying = false;
}

void TeamProfileEditor::applyUser(const accounts::FirestoreUser& user) {
  m_userAppliedFor = user.uid;
  m_user = user;
  setText(m_height, Field::height, formatHeightInches(user.heightInches));
  setText(m_weight, Field::weight, user.weightLbs ? QString::number(*user.weightLbs) : QString());
  setText(m_phone, Field::phone, user.phoneNumber.value_or(QString()));
  if (!m_edited.contains(Field::handedness)) {
    m_handedness = user.handedness;
    if (m_attribute) m_attribute->setValue(m_handedness);
  }
  updatePreview();
}

void TeamProfileEditor::applyEntry(const std::optional<RosterEntry>& entry) {
  QString name;
  if (entry && entry->displayName && !entry->displayName->isEmpty()) {
    name = *entry->displayName;
  } else if (m_membership && m_membership->displayName) {
    name = *m_membership->displayName;
  } else if (m_user && m_user->displayName) {
    name = *m_user->displayName;
  }
  setText(m_name, Field::name, name);
  if (!m_edited.contains(Field::managerOnly)) {
    m_managerOnly = entry && entry->managerOnly;
    m_managerOnlyRow->setValue(m_managerOnly);
  }
  const QString position = entry ? entry->position.value_or(QString()) : QString();
  if (!m_edited.contains(Field::position)) {
    if (positionsForSport(m_sport).contains(position)) {
      m_position = position;
      if (m_positionChooser) m_positionChooser->setValue(m_position);
    } else if (!position.isEmpty() && m_positionField) {
      setText(m_positionField, Field::position, position);
    }
  }
  if (entry && entry->jerseyNumber) setText(m_number, Field::number, QString::number(*entry->jerseyNumber));
  // Clean again, unless the member edited what the entry did not cover.
  m_dirty = !m_edited.empty();
  arrange();
  updatePreview();
  showStatus();
}

void TeamProfileEditor::useSport(TeamSport sport) {
  if (m_shownSport == sport) return;
  m_shownSport = sport;
  m_sport = sport;
  const QStringList positions = positionsForSport(sport);
  m_positionChooser = nullptr;
  m_positionField = nullptr;
  if (!positions.isEmpty()) {
    m_positionChooser = new PositionChooser(positions, m_position, [this](std::optional<QString> position) {
      m_position = std::move(position);
      m_positionChooser->setValue(m_position);
      edited(Field::position);
    });
    replaceSlotContent(m_positionSlot, m_positionChooser);
  } else if (!sportHasNoPositions(sport)) {
    m_positionField = new ui::PavTextField(QStringLiteral("Position"),
                                           {.key = QStringLiteral("team_profile_position"),
                                            .hint = QStringLiteral("Anywhere"),
                                            .onChanged = [this](const QString&) { edited(Field::position); },
                                            .capitalization = ui::PavCapitalization::words});
    replaceSlotContent(m_positionSlot, m_positionField);
  } else {
    replaceSlotContent(m_positionSlot, nullptr);
  }
  m_attribute = nullptr;
  if (hasHandednessAttribute(sport)) {
    m_attribute = new PlayerAttributeChooser(sport, m_handedness, [this](std::optional<accounts::Handedness> value) {
      m_handedness = value;
      m_attribute->setValue(value);
      edited(Field::handedness);
    });
    replaceSlotContent(m_attributeSlot, m_attribute);
  } else {
    replaceSlotContent(m_attributeSlot, nullptr);
  }
  updatePreview();
}

void TeamProfileEditor::setManagerOnly(bool on) {
  m_managerOnly = on;
  edited(Field::managerOnly);
  arrange();
}

void TeamProfileEditor::arrange() {
  const bool season = m_seasonId.has_value();
  const bool playing = !m_managerOnly;
  const bool numbered = !sportHasNoPositions(m_sport);
  m_managerOnlyBox->setVisible(m_manager);
  m_nameRow->setVisible(season);
  m_number->setVisible(season && playing && numbered);
  m_noSeason->setVisible(!season);
  m_rosterSection->setVisible(season && playing && numbered);
  m_aboutHeader->setVisible(playing);
  m_contactHeader->setVisible(!playing);
  m_height->setVisible(playing);
  m_weight->setVisible(playing);
  m_attributeSlot->setVisible(playing && m_attribute);
  const bool enabled = m_dirty && !m_loading;
  m_save->setLabel(m_loading ? QStringLiteral("Saving…") : QStringLiteral("Save"));
  m_save->setAction(enabled ? [this] { save(); } : std::function<void()>());
}

void TeamProfileEditor::showStatus() {
  arrange();
  if (!m_status) return;
  QString status = QStringLiteral("how teammates see you");
  std::optional<ui::ThemeColor> color;
  if (m_saved) {
    status = QStringLiteral("edited just now");
    color = [](const core::AppTheme& theme) { return theme.pav.duesPaid; };
  } else if (m_dirty) {
    status = QStringLiteral("unsaved changes");
    color = [](const core::AppTheme& theme) { return theme.pav.attendanceMaybe; };
  }
  const QString prefix = m_teamLoaded ? m_teamName + QStringLiteral(" · ") : QString();
  m_status->setText((prefix + status).toUpper());
  m_status->setStyle([color](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 11, {.color = color ? (*color)(theme) : theme.pav.faint});
  });
}

void TeamProfileEditor::updatePreview() {
  RosterPreviewValues values;
  values.name = m_name->text();
  values.number = m_number->text();
  values.position = !positionsForSport(m_sport).isEmpty() ? m_position
                    : m_positionField                     ? std::optional(m_positionField->text())
                                                          : std::nullopt;
  values.sport = m_sport;
  values.handedness = m_handedness;
  values.heightInches = parseHeightInches(m_height->text());
  values.weightLbs = wholeNumber(m_weight->text());
  values.phone = m_phone->text().trimmed();
  values.managerOnly = m_managerOnly;
  m_preview->setValues(values);
}

void TeamProfileEditor::save() {
  if (!m_user || !m_dirty || m_loading) return;
  OwnProfile profile{.teamId = m_teamId, .seasonId = m_seasonId};
  if (!m_managerOnly) {
    if (sportHasNoPositions(m_sport)) {
      profile.position = QString();
    } else if (!positionsForSport(m_sport).isEmpty()) {
      profile.position = m_position.value_or(QStringLiteral("Any"));
    } else {
      profile.position = m_positionField ? m_positionField->text().trimmed() : QString();
    }
    profile.jerseyNumber = wholeNumber(m_number->text());
  }
  profile.managerOnly = m_managerOnly;
  profile.heightInches = parseHeightInches(m_height->text());
  profile.weightLbs = wholeNumber(m_weight->text());
  profile.handedness = m_handedness;
  profile.phone = m_phone->text().trimmed();
  profile.name = m_name->text().trimmed();
  auto controller = read(playerProfileProvider.notifier());
  async::spawn(TeamProfileFlows::save(this, controller, std::move(profile)), QStringLiteral("team profile save"));
}

void TeamProfileEditor::saved() {
  m_dirty = false;
  m_saved = true;
  m_edited.clear();
  showStatus();
  core::showSnackbar(container(), this,
                     core::SnackbarMessage{QStringLiteral("Profile saved"), core::SnackBarType::success});
  if (m_embedded) return;
  platform::router::Router* router = pageRouter(this);
  if (router && router->canPop()) router->pop();
}

platform::router::PageBuilder teamProfilePage() {
  return [](const platform::router::RouteState& state) {
    auto* editor = new TeamProfileEditor(state.pathParameter(QStringLiteral("teamId")), false);
    return platform::router::Page{.widget =
                                      std::make_unique<accounts::TitledPage>(QStringLiteral("Team profile"), editor)};
  };
}

}  // namespace qv::teams
