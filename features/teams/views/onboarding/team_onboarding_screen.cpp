/*
 * Builds the profile form a member fills in for one team, keeps it in step with the watched
 * providers and hands the result to the profile controller. A render copies the user document into
 * the fields once, rebuilds the position and handedness widgets when the sport changes, asks for
 * the member's roster entry, and lets showSections decide what is visible. The chosen position and
 * handedness live in the screen, not in the choosers, so they outlast a rebuild of those widgets.
 * A save gathers the fields into an OwnProfile and spawns a coroutine that may outlive the screen.
 */
#include "features/teams/views/onboarding/team_onboarding_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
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
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// What the screen awaits; it may be gone when an await is over.
class OnboardingFlows {
 public:
  // A coroutine keeps its by-value parameters in its own frame, so the controller and the profile
  // stay alive across the await even when the screen is deleted. The screen is held by a QPointer,
  // which turns null on deletion instead of dangling.
  static async::Task<> save(QPointer<TeamOnboardingScreen> view, std::shared_ptr<PlayerProfileController> controller,
                            OwnProfile profile, bool wholeEntry) {
    const bool saved = co_await controller->saveOwnProfile(std::move(profile), wholeEntry);
    // Must come straight after the await: the page may have been left while the save ran, and both
    // steps below use the view.
    if (!view) co_return;
    // A failed save is told, and the set-up goes on to the roster all the same.
    if (!saved) core::showErrorToUser(controller->state(), view, platform::state::containerOf(view));
    view->toRoster();
  }
};

TeamOnboardingScreen::TeamOnboardingScreen(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_name(new ui::PavTextField(QStringLiteral("Your name"), {.key = QStringLiteral("onboarding_name_field"),
                                                                .hint = QStringLiteral("Jordan Rivera"),
                                                                .scale = ui::PavFieldScale::display,
                                                                .capitalization = ui::PavCapitalization::words,
                                                                .maxLength = 40})),
      m_managerOnlyRow(new ui::PavSwitchRow(QStringLiteral("Manager only"),
                                            QStringLiteral("You're not playing - skip position, number, and stats."),
                                            false, [this](bool on) { setManagerOnly(on); })),
      m_positionSlot(contentSlot()),
      m_jersey(new ui::PavTextField(QStringLiteral("Jersey number"),
                                    {.key = QStringLiteral("onboarding_jersey_field"),
                                     .note = QStringLiteral("Leave blank if you don't have one yet."),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 2})),
      m_height(new ui::PavTextField(QStringLiteral("Height"),
                                    {.key = QStringLiteral("onboarding_height_field"),
                                     .hint = QStringLiteral("5'11\""),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .extraFormatters = {std::make_shared<HeightInputFormatter>()}})),
      m_weight(new ui::PavTextField(QStringLiteral("Weight, lbs"),
                                    {.key = QStringLiteral("onboarding_weight_field"),
                                     .keyboardType = ui::PavKeyboardType::number,
                                     .extraFormatters = {std::make_shared<DigitsOnlyFormatter>()},
                                     .maxLength = 3})),
      m_attributeSlot(contentSlot()),
      m_phone(
          new ui::PavTextField(QStringLiteral("Phone number"), {.key = QStringLiteral("onboarding_phone_field"),
                                                                .note = QStringLiteral("Only your teammates see it."),
                                                                .keyboardType = ui::PavKeyboardType::phone,
                                                                .maxLength = 20})),
      m_skip(new ui::PavTextButton(QStringLiteral("Skip for now"), [this] { toRoster(); },
                                   {.key = QStringLiteral("onboarding_skip_button"), .fullWidth = true})) {
  setObjectName(QStringLiteral("team_onboarding_screen"));
  m_managerOnlyRow->setObjectName(QStringLiteral("onboarding_manager_only"));
  // The two slots hold the places of the position and handedness widgets in the field order, so
  // useSport can swap their content without rebuilding the sheet.
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Your profile"),
                                  .fields = {m_name, m_managerOnlyRow, m_positionSlot, m_jersey, m_height, m_weight,
                                             m_attributeSlot, m_phone, m_skip},
                                  .submitLabel = QStringLiteral("Save and continue"),
                                  .onSubmit = [this] { save(); },
                                  .heading = QStringLiteral("You're in"),
                                  .onClose = [this] { toRoster(); },
                                  .submitKey = QStringLiteral("onboarding_save_button")},
                                 this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // Gives the slots content before the first render. m_shownSport is still empty here, so this
  // call builds the widgets even though m_sport already starts as "other".
  useSport(TeamSport::other);
  showSections();
}

// The order matters: the user's handedness is taken over before useSport hands it to a new
// chooser, and showSections comes last because it reads what the steps before it set.
void TeamOnboardingScreen::render() {
  const auto user = watch(accounts::currentUserStreamProvider);
  const auto team = watch(teamProvider(m_teamId));
  m_manager = watch(amManagerProvider(m_teamId));
  const auto seasonId = watch(currentSeasonIdProvider(m_teamId));
  const auto profile = watch(playerProfileProvider);
  const std::optional<QString> uid = watch(accounts::currentUidProvider);

  // The pointer is null without a value, and the optional is empty without a document; both wait
  // for a later render. Once m_user is set, further updates of the document are ignored, as they
  // would overwrite what the member has typed.
  if (const auto* document = user.value(); document && *document && !m_user) applyUser(**document);
  useSport(team.value() ? team.value()->sport : TeamSport::other);
  // Without a value the last known season stays. A value that holds no season clears it, which
  // hides the position and the jersey number.
  if (const auto* running = seasonId.value()) m_seasonId = *running;
  // applyEntry checks the saved position against m_sport and fills the widget that useSport built,
  // so the sport is set before this request.
  m_ownEntry.request(container(), this, m_teamId, uid, seasonId.value() ? *seasonId.value() : std::nullopt,
                     [this](const std::optional<RosterEntry>& entry) { applyEntry(entry); });
  m_saving = profile.isLoading();
  m_sheet->setBusy(m_saving);
  // While a save runs the button gets an empty action, so that skipping can't leave the page
  // halfway through it.
  m_skip->setAction(m_saving ? std::function<void()>() : [this] { toRoster(); });
  showSections();
}

// Facts the document lacks become empty fields. Setting m_user also unlocks save, which does
// nothing before that.
void TeamOnboardingScreen::applyUser(const accounts::FirestoreUser& user) {
  m_user = user;
  m_name->setText(user.displayName.value_or(QString()));
  m_height->setText(formatHeightInches(user.heightInches));
  m_weight->setText(user.weightLbs ? QString::number(*user.weightLbs) : QString());
  m_phone->setText(user.phoneNumber.value_or(QString()));
  m_handedness = user.handedness;
  // The chooser may exist already if the team came before the user; otherwise useSport passes
  // m_handedness to it on creation.
  if (m_attribute) m_attribute->setValue(m_handedness);
}

// Lays the saved roster entry over the form. No entry leaves the form as it is, and so does a
// missing position or number: only facts that are there replace a field.
void TeamOnboardingScreen::applyEntry(const std::optional<RosterEntry>& entry) {
  if (!entry) return;
  m_managerOnly = entry->managerOnly;
  m_managerOnlyRow->setValue(m_managerOnly);
  const QString position = entry->position.value_or(QString());
  // A sport with a list takes only a position from that list; another one leaves the chooser's
  // selection alone. Without a list, the text goes into the free field, if the sport has one.
  if (positionsForSport(m_sport).contains(position)) {
    m_position = position;
    if (m_positionChooser) m_positionChooser->setValue(m_position);
  } else if (!position.isEmpty() && m_positionField) {
    m_positionField->setText(position);
  }
  if (entry->jerseyNumber) m_jersey->setText(QString::number(*entry->jerseyNumber));
  showSections();
}

void TeamOnboardingScreen::useSport(TeamSport sport) {
  // render calls this every time. Without this return each provider change would replace the
  // widgets, and text typed into the free position field would be lost.
  if (m_shownSport == sport) return;
  m_shownSport = sport;
  m_sport = sport;
  const QStringList positions = positionsForSport(sport);
  // Both pointers are cleared first so that at most one is set afterwards. applyEntry and save
  // test them for null, and the accessors promise null for the kind not in use.
  m_positionChooser = nullptr;
  m_positionField = nullptr;
  if (!positions.isEmpty()) {
    // The choice is stored here and then given back with setValue, which moves the selection and
    // colours the caption.
    m_positionChooser = new PositionChooser(positions, m_position, [this](std::optional<QString> position) {
      m_position = std::move(position);
      m_positionChooser->setValue(m_position);
    });
    replaceSlotContent(m_positionSlot, m_positionChooser);
  } else if (!sportHasNoPositions(sport)) {
    m_positionField =
        new ui::PavTextField(QStringLiteral("Position"), {.key = QStringLiteral("onboarding_position_field"),
                                                          .hint = QStringLiteral("Anywhere"),
                                                          .capitalization = ui::PavCapitalization::words});
    replaceSlotContent(m_positionSlot, m_positionField);
  } else {
    replaceSlotContent(m_positionSlot, nullptr);
  }
  m_attribute = nullptr;
  if (hasHandednessAttribute(sport)) {
    // Works like the position chooser: the screen keeps the value, and setValue shows it.
    m_attribute = new PlayerAttributeChooser(sport, m_handedness, [this](std::optional<accounts::Handedness> value) {
      m_handedness = value;
      m_attribute->setValue(value);
    });
    replaceSlotContent(m_attributeSlot, m_attribute);
  } else {
    replaceSlotContent(m_attributeSlot, nullptr);
  }
}

// Hides the playing fields without clearing them, so switching back brings their text back. save
// has to look at m_managerOnly itself and not trust what the fields hold.
void TeamOnboardingScreen::setManagerOnly(bool on) {
  m_managerOnly = on;
  showSections();
}

void TeamOnboardingScreen::showSections() {
  const bool playing = !m_managerOnly;
  // Position and number belong to a season's roster entry. Soccer with a running season shows
  // both; without a season, with "Manager only" on, or in a sport without positions, both are
  // hidden.
  const bool rosterFacts = m_seasonId && playing && !sportHasNoPositions(m_sport);
  m_managerOnlyRow->setVisible(m_manager);
  m_positionSlot->setVisible(rosterFacts);
  m_jersey->setVisible(rosterFacts);
  m_height->setVisible(playing);
  m_weight->setVisible(playing);
  m_attributeSlot->setVisible(playing && m_attribute);
}

void TeamOnboardingScreen::save() {
  // The name falls back on the user document, so there is no saving before it has come. The second
  // test stops another submit while a save is under way.
  if (!m_user || m_saving) return;
  OwnProfile profile{.teamId = m_teamId, .seasonId = m_seasonId};
  const QString name = m_name->text().trimmed();
  // A name of blanks counts as empty: "  " keeps the document's display name.
  profile.name = name.isEmpty() ? m_user->displayName : std::optional(name);
  if (!m_managerOnly && !sportHasNoPositions(m_sport)) {
    if (!positionsForSport(m_sport).isEmpty()) {
      // The "Anywhere" pill stands for no position on the form but is written as "Any". For a
      // manager only, or a sport without positions, the position stays unset.
      profile.position = m_position.value_or(QStringLiteral("Any"));
    } else {
      profile.position = m_positionField ? m_positionField->text().trimmed() : QString();
    }
  }
  // The hidden jersey field may still hold a number from the entry, so it is dropped here by role.
  profile.jerseyNumber = m_managerOnly ? std::nullopt : wholeNumber(m_jersey->text());
  profile.managerOnly = m_managerOnly;
  profile.heightInches = parseHeightInches(m_height->text());
  profile.weightLbs = wholeNumber(m_weight->text());
  profile.handedness = m_handedness;
  profile.phone = m_phone->text().trimmed();
  auto controller = container().read(playerProfileProvider.notifier());
  // The last argument asks for the whole entry to be written, and follows the manager role, not
  // the "Manager only" switch.
  async::spawn(OnboardingFlows::save(this, controller, std::move(profile), m_manager), QStringLiteral("profile save"));
}

// Shared by skip, close and the end of a save. Without a router around the screen it does nothing.
void TeamOnboardingScreen::toRoster() {
  platform::router::Router* router = pageRouter(this);
  if (router) router->goNamed(QStringLiteral("roster"), {{QStringLiteral("teamId"), m_teamId}});
}

platform::router::PageBuilder teamOnboardingPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<TeamOnboardingScreen>(state.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::teams
