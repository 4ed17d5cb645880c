/*
 * Builds the content of the profile sheet from its options and runs the two writes it can start.
 * The constructor creates just the controls the options call for, so a null control pointer means
 * that part is not shown. A role tap moves the pill first and then writes, putting the pill back
 * on failure, while Save gathers position and jersey number and closes the sheet once they are
 * stored. Both writes are static coroutines that hold the editor through a QPointer and test it
 * after their await. render() follows the profile controller's loading state and locks Save while
 * a write runs.
 */
#include "features/teams/views/members/player_profile_editor.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/teams/models/positions.h"
#include "features/teams/state/member_actions_controller.h"
#include "features/teams/state/player_profile_controller.h"
#include "features/teams/state/team_role_offers.h"
#include "features/teams/views/fields/digits_only_formatter.h"
#include "features/teams/views/fields/whole_number.h"
#include "features/teams/views/members/position_pills.h"
#include "features/teams/views/members/role_chooser.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// What the editor awaits; the sheet may be gone when an await is over.
class ProfileEditorFlows {
 public:
  // The arguments are taken by value so that the coroutine owns them across the await, and the
  // shared pointer keeps the controller object alive until the write is over. On refusal the pill
  // returns to `before`, then the error is read from the controller's state.
  static async::Task<> changeRole(QPointer<PlayerProfileEditor> view, std::shared_ptr<MemberActions> actions,
                                  QString teamId, QString uid, TeamRole role, std::optional<TeamRole> before) {
    const bool done = co_await actions->changeRole(teamId, uid, role);
    if (done || !view) co_return;
    view->m_roles->setChosen(before);
    const platform::state::AsyncError* error = actions->state().error();
    // A refusal that left no error in the state puts the pill back without a message.
    if (!error) co_return;
    core::reportError(platform::state::containerOf(view), view, error->exception, error->stackTrace,
                      QStringLiteral("Couldn't change their role. Try again."));
  }

  // Needs options.seasonId to be set, since it is dereferenced here without a test;
  // PlayerProfileEditor::save() returns early when it is empty.
  static async::Task<> save(QPointer<PlayerProfileEditor> view, std::shared_ptr<PlayerProfileController> profile,
                            PlayerProfileEditorOptions options, QString position, std::optional<int> jersey) {
    // The display name goes along only when the member has no roster entry in the row yet; with an
    // entry, nullopt is passed for the name.
    const bool hasEntry = options.row.entry.has_value();
    const std::optional<QString> name = hasEntry ? std::nullopt : options.row.member.displayName;
    const bool saved = co_await profile->saveRosterProfile(options.teamId, *options.seasonId, options.row.member.uid,
                                                           position, jersey, hasEntry, name);
    // A failed save stays open and quiet: the error is in the controller.
    if (saved && view) ui::closeNearestSheet(view);
  }
};

// The options are moved into m_options first, so the body reads the member and not the emptied
// parameter.
PlayerProfileEditor::PlayerProfileEditor(PlayerProfileEditorOptions options, QWidget* parent)
    : ConsumerWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("player_profile_editor"));
  auto* column = new QVBoxLayout(this);
  // The sheet's frames add no padding of their own.
  column->setContentsMargins(28, 16, 28, 24);
  column->setSpacing(18);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(4);
  heading->addWidget(new ui::ThemedText(schedule::rosterRowName(m_options.row),
                                        [](const core::AppTheme& theme) { return theme.text.titleLarge; }));
  heading->addWidget(
      new ui::ThemedText(teamRoleLabel(m_options.row.member.role).toUpper(),
                         [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); }));
  column->addLayout(heading);

  // chooseRole() uses m_roles without a null test, so it may be called only when there are
  // assignable roles.
  if (!m_options.assignableRoles.isEmpty()) {
    m_roles = new RoleChooser(QStringLiteral("ROLE"), m_options.assignableRoles, m_options.row.member.role,
                              [this](TeamRole role) { chooseRole(role); });
    column->addWidget(m_roles);
  }
  // Leaving here keeps the position, jersey and Save pointers null, which is why render() and
  // save() test them.
  if (!m_options.showProfileFields) return;

  const RosterEntry* entry = m_options.row.entry ? &*m_options.row.entry : nullptr;
  const QString stored = entry ? entry->position.value_or(QString()) : QString();
  const QStringList positions = positionsForSport(m_options.sport);
  // A stored position that the sport does not list leaves m_position empty, so the pills start on
  // "Any" and saving them untouched writes "Any".
  if (positions.contains(stored)) m_position = stored;
  // Three cases: a sport without positions gets neither a position control nor a jersey field, a
  // sport with a known list gets pills, and any other gets a free text field.
  if (!sportHasNoPositions(m_options.sport)) {
    if (!positions.isEmpty()) {
      m_positionPills = new PositionPills(positions, m_position,
                                          [this](std::optional<QString> position) { choosePosition(position); });
      column->addWidget(m_positionPills);
    } else {
      m_positionField =
          new ui::PavTextField(QStringLiteral("Position"), {.key = QStringLiteral("profile_editor_position_field"),
                                                            .text = stored,
                                                            .hint = QStringLiteral("Optional"),
                                                            .capitalization = ui::PavCapitalization::words});
      column->addWidget(m_positionField);
    }
    // The test is for a number being present, not for its value, so a stored 0 shows as "0" and a
    // missing one as an empty field.
    const QString jersey = entry && entry->jerseyNumber ? QString::number(*entry->jerseyNumber) : QString();
    m_jersey = new ui::PavTextField(QStringLiteral("Jersey number"),
                                    {.key = QStringLiteral("profile_editor_jersey_field"),
                                     .text = jersey,
                                     .hint = QStringLiteral("Optional"),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 2});
    column->addWidget(m_jersey);
  }
  m_save = new ui::PavButton(QStringLiteral("Save"), [this] { save(); },
                             {.key = QStringLiteral("profile_editor_save_button"), .fullWidth = true});
  column->addWidget(m_save);
}

void PlayerProfileEditor::render() {
  // Watched so the member actions outlive a role change started here.
  watch(memberActionsProvider);
  // Set before the early return because save() relies on it even when there is no Save button.
  m_saving = watch(playerProfileProvider).isLoading();
  if (!m_save) return;
  m_save->setLabel(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Save"));
  // An empty action takes the tap away from the button during a save; save() also checks m_saving,
  // since it can be called directly.
  m_save->setAction(m_saving ? std::function<void()>() : [this] { save(); });
}

// Shows the new role before the write is answered. The old choice has to be read before
// setChosen() overwrites it: going from player to captain, `before` is player, and a refused write
// selects player again.
void PlayerProfileEditor::chooseRole(TeamRole role) {
  const std::optional<TeamRole> before = m_roles->chosen();
  m_roles->setChosen(role);
  auto actions = container().read(memberActionsProvider.notifier());
  async::spawn(ProfileEditorFlows::changeRole(this, actions, m_options.teamId, m_options.row.member.uid, role, before),
               QStringLiteral("change role"));
}

// The pills report a tap without moving their own selection, so the new value is both kept here
// and handed back to them.
void PlayerProfileEditor::choosePosition(std::optional<QString> position) {
  m_position = std::move(position);
  m_positionPills->setChosen(m_position);
}

// Gives the text to store for each of the constructor's cases: empty for a sport without
// positions, the chosen pill or "Any" when none is chosen, or the typed text without outer spaces.
QString PlayerProfileEditor::positionToSave() const {
  if (sportHasNoPositions(m_options.sport)) return QString();
  if (m_positionPills) return m_position.value_or(QStringLiteral("Any"));
  return m_positionField ? m_positionField->text().trimmed() : QString();
}

// Does nothing without a season or while a save is running. Without a jersey field the number is
// passed as missing.
void PlayerProfileEditor::save() {
  if (!m_options.seasonId || m_saving) return;
  const std::optional<int> jersey = m_jersey ? wholeNumber(m_jersey->text()) : std::nullopt;
  auto profile = container().read(playerProfileProvider.notifier());
  // The options are copied into the coroutine, so the write can finish after the editor is gone.
  async::spawn(ProfileEditorFlows::save(this, profile, m_options, positionToSave(), jersey),
               QStringLiteral("roster profile save"));
}

}  // namespace qv::teams
