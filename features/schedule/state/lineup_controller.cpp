/*
 * Changes, prints and shares the lineup of one event, whose team, season and event ids are fixed
 * at construction. An action first reads what it needs from the providers, packs it by value into
 * a function and hands that to runAction, which reports the outcome through the controller's
 * state. Placing and clearing meet in saveAssignmentPatch. Printing and sharing work from the
 * lineup last delivered by eventLineupProvider, and sharing publishes before it posts.
 */
#include "features/schedule/state/lineup_controller.h"

#include <memory>

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/print/lineup_card_builder.h"
#include "features/schedule/print/lineup_pdf.h"
#include "features/schedule/state/lineup_providers.h"
#include "features/schedule/state/lineup_sharing.h"
#include "platform/device/device_error.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;

// `print` is taken by value so that the coroutine owns it across the wait. `files` and the
// template inside `print` are plain pointers; both must be non-null, and `files` must outlive the
// save.
async::Task<> saveLineupFile(platform::device::ShareService* files, LineupPrint print) {
  const QByteArray bytes = lineupPdfBytes(print);
  const QString fileName = lineupPdfFileName(*print.lineupTemplate, print.event);
  async::Task<platform::device::ShareResult> saving =
      files->shareFile(bytes, fileName, QStringLiteral("application/pdf"));
  // The share result is not looked at, so a thrown error is what marks the print as failed.
  co_await std::move(saving);
}

// What sharing needs, all read before the first wait.
struct ShareStep {
  LineupRepository lineups;
  // May be null when no chat is provided; publishAndPost checks it before using it.
  std::shared_ptr<LineupSharing> chat;
  QString teamId;
  QString seasonId;
  QString eventId;
  QString uid;
  LineupMessage message;  // without its card and text yet
  TeamEvent event;
  // Not owned: the template must live until the card is built, which happens after a wait.
  const LineupTemplate* lineupTemplate;
  std::map<QString, QString> assignments;
  std::map<QString, QString> names;
};

async::Task<> publishAndPost(ShareStep step) {
  // Checked before the first write, so without a chat the lineup is not published either.
  if (!step.chat) throw platform::device::DeviceError("unavailable", "The team chat cannot take lineups here");
  async::Task<> publishing = step.lineups.publishLineup(step.teamId, step.seasonId, step.eventId, step.uid);
  co_await std::move(publishing);
  // The card is built once publishing has succeeded. A failure from here on, such as an event
  // without an id, leaves the lineup published and nothing posted. The text is made from the card
  // and has to follow it.
  step.message.lineupCard =
      buildLineupCard(step.event, *step.lineupTemplate, step.assignments, step.names, step.seasonId);
  step.message.text = lineupCardShareText(step.message.lineupCard);
  async::Task<> posting = step.chat->postToTeamChat(step.teamId, step.message);
  co_await std::move(posting);
}

}  // namespace

LineupController::LineupController(QString teamId, QString seasonId, QString eventId)
    : m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)), m_eventId(std::move(eventId)) {}

// Two cases give the empty lineup: the stream has no value yet, or its value says there is no
// lineup. This reads without watching, so the caller should keep eventLineupProvider followed;
// otherwise a stored lineup may not have arrived.
Lineup LineupController::currentLineupOrEmpty() const {
  const auto current = ref().read(eventLineupProvider(m_teamId, m_seasonId, m_eventId));
  const std::optional<Lineup>* value = current.value();
  return value && *value ? **value : Lineup{};
}

async::Task<> LineupController::assignPlayer(QString slotKey, QString uid) {
  // The patch depends on where the player stands now. With ada on `fwd:1:lw` and bo on `fwd:1:c`,
  // placing ada on `fwd:1:c` deletes the first key and overwrites bo in the second.
  async::Task<> saving = saveAssignmentPatch(placementPatch(currentLineupOrEmpty(), slotKey, uid));
  co_await std::move(saving);
}

async::Task<> LineupController::clearSlot(QString slotKey) {
  // An empty value in a patch means that the key is deleted; leaving the key out would keep the
  // stored player.
  LineupPatch patch{{slotKey, std::nullopt}};
  async::Task<> saving = saveAssignmentPatch(std::move(patch));
  co_await std::move(saving);
}

async::Task<> LineupController::saveAssignmentPatch(LineupPatch patch) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Returns before runAction, so the state does not even pass through loading.
  if (!uid) co_return;
  const LineupRepository lineups = ref().read(lineupRepositoryProvider);
  // The ids are copied under new names because using the members directly would capture `this`.
  // `uid` was checked above, so it can be dereferenced inside.
  std::function<async::Task<>()> saving = [=, teamId = m_teamId, seasonId = m_seasonId, eventId = m_eventId] {
    return lineups.saveAssignments(teamId, seasonId, eventId, patch, *uid);
  };
  async::Task<bool> running = runAction(*this, std::move(saving));
  co_await std::move(running);
}

async::Task<> LineupController::printLineup(TeamEvent event, std::map<QString, QString> names,
                                            const LineupTemplate* lineupTemplate, QString teamName) {
  platform::device::ShareService* files = ref().read(lineupFileShareProvider);
  // Printing needs no signed-in user. An empty team name is printed as "Team", and the assignments
  // are those known at this moment, so later changes do not reach the PDF.
  const LineupPrint print{.teamName = teamName.isEmpty() ? QStringLiteral("Team") : teamName,
                          .lineupTemplate = lineupTemplate,
                          .assignments = currentLineupOrEmpty().assignments,
                          .names = std::move(names),
                          .event = event,
                          .printedAt = accounts::nowOn(*ref().read(accounts::clockProvider))};
  std::function<async::Task<>()> printing = [files, print] { return saveLineupFile(files, print); };
  async::Task<bool> running = runAction(*this, std::move(printing));
  co_await std::move(running);
}

async::Task<> LineupController::shareLineupToChat(TeamEvent event, const LineupTemplate* lineupTemplate,
                                                  std::map<QString, QString> names, QString senderName) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return;
  const LineupRepository lineups = ref().read(lineupRepositoryProvider);
  // Publishing leaves the assignments as they are: read them before any wait.
  const ShareStep step{.lineups = lineups,
                       .chat = ref().read(lineupSharingProvider),
                       .teamId = m_teamId,
                       .seasonId = m_seasonId,
                       .eventId = m_eventId,
                       .uid = *uid,
                       .message = {.senderUid = *uid,
                                   .senderName = senderName,
                                   .createdAt = accounts::nowOn(*ref().read(accounts::clockProvider))},
                       .event = event,
                       .lineupTemplate = lineupTemplate,
                       .assignments = currentLineupOrEmpty().assignments,
                       .names = names};
  // The captured step is const, and publishAndPost receives its own copy, in which it fills the
  // card and text of the message.
  std::function<async::Task<>()> sharing = [step] { return publishAndPost(step); };
  async::Task<bool> running = runAction(*this, std::move(sharing));
  co_await std::move(running);
}

const platform::state::NotifierProvider<LineupController>::Family<QString, QString, QString> lineupProvider(
    "lineupProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::schedule
