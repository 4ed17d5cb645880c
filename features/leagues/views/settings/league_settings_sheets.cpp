/*
 * Edits a league's name, logo, colour, sport and time zone in sheets and pickers. Each edit runs
 * as a coroutine that calls the league's settings actions and awaits a bool telling whether the
 * write succeeded. The name sheet closes itself on true, the pickers hand the bool back to the
 * picker sheet, and the logo sheet stays open either way. The name and logo sheets also watch the
 * loading state of those actions, both to look busy and to refuse a second edit while one runs.
 */
#include "features/leagues/views/settings/league_settings_sheets.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/records/enum_names.h"
#include "core/ui/avatars/gallery_image.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/option_picker_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/models/league_time_zones.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/leagues/views/league_identity_picker.h"
#include "features/teams/views/common/sport_label.h"
#include "features/teams/views/common/sport_picker.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;
using platform::state::FlowAnchor;

const QString kPhotoUnreadable = QStringLiteral("Couldn't open that photo. Try another.");

QWidget* sheetTitle(const QString& text) {
  return new ui::ThemedText(text, [](const core::AppTheme& theme) { return theme.text.headlineSmall; },
                            {.maxLines = 0});
}

// The sheet may be closed by the user while the write is under way, so it is held weakly and
// tested after the await. The actions and the name are held by value, since the coroutine lives on
// after save() has returned.
async::Task<> saveName(QPointer<LeagueNameSheet> sheet, std::shared_ptr<OrgSettingsActions> actions, QString name) {
  async::Task<bool> saving = actions->setLeagueName(name);
  const bool saved = co_await saving;
  if (saved && sheet) ui::closeNearestSheet(sheet);
}

// The result is awaited but not used: the sheet stays open whether or not the colour was written,
// and a failure is reported by the hub's own subscription.
async::Task<> setColor(std::shared_ptr<OrgSettingsActions> actions, QString colorHex) {
  async::Task<bool> setting = actions->setLeagueColor(colorHex);
  co_await setting;
}

// A photo that cannot be picked or read is reported here; the upload's own
// failure reaches the user through the hub.
async::Task<> pickAndUpload(QPointer<LeagueLogoSheet> sheet, std::shared_ptr<OrgSettingsActions> actions) {
  std::optional<platform::device::PickedImage> image;
  std::exception_ptr failure;
  try {
    async::Task<std::optional<platform::device::PickedImage>> picking = ui::pickGalleryImage();
    image = co_await picking;
    // A picture without bytes takes the same path as a picker that throws, so an empty upload is
    // never started.
    if (image && image->bytes.isEmpty()) throw std::runtime_error("The picked photo has no bytes");
  } catch (...) {
    failure = std::current_exception();
  }
  // Three outcomes part here. A failure is reported on the sheet, or dropped when the sheet has
  // gone; no image means nothing was picked and ends quietly; an image goes on to the upload.
  if (failure) {
    if (sheet) core::reportError(platform::state::containerOf(sheet), sheet, failure, {}, kPhotoUnreadable);
    co_return;
  }
  if (!image) co_return;
  // The upload needs only the actions, so it goes ahead even when the sheet was closed during
  // picking.
  async::Task<bool> uploading = actions->uploadLeagueLogo(image->bytes);
  co_await uploading;
}

// The key is the enum name that showLeagueSportPicker gave the option. A key that names no sport
// answers false, the same as a failed write, and nothing is written.
async::Task<bool> chooseSport(std::shared_ptr<OrgSettingsActions> actions, QString key) {
  const std::optional<teams::TeamSport> sport = core::enumFromName<teams::TeamSport>(key);
  if (!sport) co_return false;
  async::Task<bool> setting = actions->setLeagueSport(*sport);
  co_return co_await setting;
}

// The id goes to the write just as the option carried it, and the answer tells the picker whether
// to close.
async::Task<bool> chooseTimeZone(std::shared_ptr<OrgSettingsActions> actions, QString id) {
  async::Task<bool> setting = actions->setLeagueTimezone(id);
  co_return co_await setting;
}

// Awaits the task that shows the sheet and drops the value it yields; the choices made in these
// sheets are written through the actions instead.
async::Task<> showSheet(FlowAnchor anchor, ui::SheetContentBuilder builder) {
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(builder));
  co_await showing;
}

}  // namespace

// The field's done key and the button both lead to save(). The lambdas capture this before the
// members are all set, which works because they run only on a later submit or tap.
LeagueNameSheet::LeagueNameSheet(QString orgId, QString name, QWidget* parent)
    : ConsumerWidget(parent),
      m_orgId(std::move(orgId)),
      m_field(new ui::PavTextField(QStringLiteral("Name"),
                                   {.key = QStringLiteral("league_name_field"),
                                    .text = name,
                                    .note = QStringLiteral("Shown on every team page inside the league."),
                                    .inputAction = ui::PavInputAction::done,
                                    .onSubmitted = [this](const QString&) { save(); },
                                    .autofocus = true,
                                    .capitalization = ui::PavCapitalization::words,
                                    .maxLength = kMaxNameLength})),
      m_save(new ui::PavButton(QStringLiteral("Save"), [this] { save(); },
                               {.key = QStringLiteral("league_name_save"), .fullWidth = true})) {
  setObjectName(QStringLiteral("league_name_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(18);
  column->addWidget(sheetTitle(QStringLiteral("League name")));
  column->addWidget(m_field);
  column->addWidget(m_save);
}

// An empty function takes the tap away from the button while an action runs. That does not cover
// the keyboard's done key, which is why save() checks the running state again.
void LeagueNameSheet::render() {
  const bool running = watch(orgSettingsProvider(m_orgId)).isLoading();
  m_save->setLabel(running ? QStringLiteral("Saving…") : QStringLiteral("Save"));
  m_save->setAction(running ? std::function<void()>() : [this] { save(); });
}

// Trimming comes before the empty test, so "   " saves nothing and "  Metro Rec  " is saved as
// "Metro Rec". The state is read at the moment of the call, not taken from the last render.
void LeagueNameSheet::save() {
  const QString name = m_field->text().trimmed();
  if (name.isEmpty() || read(orgSettingsProvider(m_orgId)).isLoading()) return;
  async::spawn(saveName(this, read(orgSettingsProvider(m_orgId).notifier()), name), QStringLiteral("league name"));
}

LeagueLogoSheet::LeagueLogoSheet(QString orgId, QWidget* parent) : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_logo_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
}

void LeagueLogoSheet::render() {
  // Set before the view is built or fed, because content() hands this flag to a new picker.
  m_running = watch(orgSettingsProvider(m_orgId)).isLoading();
  const platform::state::AsyncValue<Organization> league = watch(organizationProvider(m_orgId));
  if (!m_view) {
    m_view =
        new ui::AsyncValueView<Organization>(league, [this](const Organization& shown) { return content(shown); },
                                             {.errorTitle = QStringLiteral("This didn't load."),
                                              .errorBody = QStringLiteral("Check your connection and try again.")});
    layout()->addWidget(m_view);
  } else {
    // The view is made once and afterwards fed only when there is no league value or the league
    // differs from the one last built. When just the running state changes, the picker stays in
    // place and is told through setBusy below.
    const Organization* value = league.value();
    if (!value || !m_shown || !(*value == *m_shown))
      static_cast<ui::AsyncValueView<Organization>*>(m_view)->setValue(league);
  }
  if (m_picker) m_picker->setBusy(m_running);
}

// Builder for the async view, run for a loaded league. It records that league in m_shown, which
// render() compares against to decide on a rebuild and chooseColor() uses to know the current
// colour. Each run makes a new picker, so pointers to the earlier one go stale; m_picker is a
// QPointer for that reason.
QWidget* LeagueLogoSheet::content(const Organization& league) {
  m_shown = league;
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);
  column->addWidget(sheetTitle(QStringLiteral("Logo & color")));
  m_picker = new LeagueIdentityPicker({.name = league.name,
                                       .colorHex = league.colorHex,
                                       .logoUrl = league.logoUrl,
                                       .onColor = [this](const QString& colorHex) { chooseColor(colorHex); },
                                       .onUpload = [this] { pickAndUploadLeagueLogo(); },
                                       .busy = m_running,
                                       .hint = true});
  column->addWidget(m_picker);
  column->addWidget(new ui::PavButton(QStringLiteral("Done"), [this] { ui::closeNearestSheet(this); },
                                      {.key = QStringLiteral("league_logo_done"), .fullWidth = true}));
  return box;
}

void LeagueLogoSheet::chooseColor(const QString& colorHex) {
  // Before the league has shown there is no current colour to compare with, so the choice is
  // ignored. Tapping the colour already set ends here too and starts no action.
  if (read(orgSettingsProvider(m_orgId)).isLoading() || !m_shown || colorHex == m_shown->colorHex) return;
  async::spawn(setColor(read(orgSettingsProvider(m_orgId).notifier()), colorHex), QStringLiteral("league colour"));
}

void LeagueLogoSheet::pickAndUploadLeagueLogo() {
  // Stops before the gallery opens, so no photo is asked for while another action is running.
  if (read(orgSettingsProvider(m_orgId)).isLoading()) return;
  async::spawn(pickAndUpload(this, read(orgSettingsProvider(m_orgId).notifier())), QStringLiteral("league logo"));
}

// The builder captures copies of the id and the name, so it does not depend on the caller's
// variables when the sheet is made.
async::Task<> showLeagueNameSheet(FlowAnchor anchor, QString orgId, QString name) {
  async::Task<> showing = showSheet(anchor, [orgId, name] { return new LeagueNameSheet(orgId, name); });
  co_await showing;
}

// Only the id is passed: the sheet watches the league itself and so follows changes made while it
// is open.
async::Task<> showLeagueLogoSheet(FlowAnchor anchor, QString orgId) {
  async::Task<> showing = showSheet(anchor, [orgId] { return new LeagueLogoSheet(orgId); });
  co_await showing;
}

// Options are keyed by enum name, which is also how the current sport is marked and what
// chooseSport turns back into a sport. All three must keep using the same names. The lambdas share
// ownership of the actions, so these last as long as the picker can still call them.
async::Task<> showLeagueSportPicker(FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions,
                                    teams::TeamSport current) {
  std::vector<ui::PickerOption> options;
  for (const teams::TeamSport sport : teams::allSports())
    options.push_back({core::enumName(sport), teams::sportLabel(sport)});
  ui::SheetContentBuilder builder = [options, current, actions] {
    return new ui::OptionPickerSheet(QStringLiteral("Sport"), options, core::enumName(current),
                                     [actions](QString key) { return chooseSport(actions, std::move(key)); });
  };
  async::Task<> showing = showSheet(anchor, std::move(builder));
  co_await showing;
}

// Options are keyed by zone id, and the current one is matched by that id. A league may hold an id
// that is not in leagueTimeZones(); no option then carries it.
async::Task<> showLeagueTimeZonePicker(FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions,
                                       QString current) {
  std::vector<ui::PickerOption> options;
  for (const LeagueTimeZone& zone : leagueTimeZones()) options.push_back({zone.id, zone.label});
  ui::SheetContentBuilder builder = [options, current, actions] {
    return new ui::OptionPickerSheet(
        QStringLiteral("Time zone"), options, current,
        [actions](QString id) { return chooseTimeZone(actions, std::move(id)); },
        QStringLiteral("The league schedule and standings show times here, not per-rink."));
  };
  async::Task<> showing = showSheet(anchor, std::move(builder));
  co_await showing;
}

}  // namespace qv::leagues
