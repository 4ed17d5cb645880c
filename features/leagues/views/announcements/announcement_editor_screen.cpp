/*
 * Edits a new or existing draft announcement, then saves it or, after a confirm sheet, sends it to
 * the whole league. Both actions go through the league's announcement controller, and their
 * results are not handled where they start: they arrive in stateChanged() by way of the
 * subscription made in showEvent(). m_started records that Save or Send was pressed here, and
 * until then a settled state neither shows a message nor closes the page. m_running follows the
 * controller's loading state and turns both buttons off.
 */
#include "features/leagues/views/announcements/announcement_editor_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/leagues/models/announcement_rules.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

QColor faintColor(const core::AppTheme& theme) { return theme.pav.faint; }

// Title and body are copies from the moment Send was pressed, so the text sent is the one that was
// checked then.
async::Task<> sendFlow(state::FlowAnchor anchor, QString orgId, std::optional<QString> draftId, QString title,
                       QString body) {
  const std::shared_ptr<OrgAnnouncementController> controller =
      anchor.container().read(orgAnnouncementProvider(orgId).notifier());
  async::Task<bool> asking = ui::showConfirmSheet(
      anchor.owner(), {.title = QStringLiteral("Send to the whole league?"),
                       .body = QStringLiteral(
                           "Every player and manager on every linked team gets a push notification with this message."),
                       .confirmLabel = QStringLiteral("Send"),
                       .eyebrow = QStringLiteral("LEAGUE-WIDE PUSH")});
  const bool confirmed = co_await std::move(asking);
  // Declining leaves the editor open with its text untouched, and nothing is sent.
  if (!confirmed || !anchor) co_return;
  // No anchor check follows the wait, because nothing after it touches the screen; stateChanged()
  // shows the outcome.
  async::Task<> sending = controller->send(draftId, title, body);
  co_await std::move(sending);
}

}  // namespace

// Labels only: the row takes no input and has no effect on sending.
QWidget* announcementSendTimeRow() {
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("announcement_send_time_row"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ui::PavHairline);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(8);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("schedule"), 18, mutedColor));
  // The stretch of 1 gives this text the spare width and pushes the label after it to the right
  // edge.
  row->addWidget(leagueText(QStringLiteral("Sends now"), {.size = 14}), 1);
  row->addWidget(leagueText(QStringLiteral("SCHEDULING COMING"), {.size = 10, .color = faintColor, .mono = true}));
  column->addLayout(row);
  column->addWidget(new ui::PavHairline);
  return block;
}

// Without a draft the fields start empty and the heading reads "New announcement"; with one, both
// fields are filled from it and its id goes along on save and send.
AnnouncementEditorScreen::AnnouncementEditorScreen(QString orgId, std::optional<OrgAnnouncement> draft, QWidget* parent)
    : QWidget(parent), m_orgId(std::move(orgId)), m_draft(std::move(draft)) {
  setObjectName(QStringLiteral("announcement_editor_screen"));
  // Runs on each edit of either field. It reaches the sheet and the save button, which are created
  // further down, so it must not be called before the constructor is done with them.
  const auto changed = [this](const QString&) { refreshButtons(); };
  m_title = new ui::PavTextField(QStringLiteral("Title"), {.key = QStringLiteral("announcement_title_field"),
                                                           .text = m_draft ? m_draft->title : QString(),
                                                           .hint = QStringLiteral("Field closures this weekend"),
                                                           .scale = ui::PavFieldScale::display,
                                                           .onChanged = changed,
                                                           .autofocus = true,
                                                           .capitalization = ui::PavCapitalization::sentences,
                                                           .maxLength = kAnnouncementTitleMaxLength});
  m_message = new ui::PavTextField(QStringLiteral("Message"), {.key = QStringLiteral("announcement_message_field"),
                                                               .text = m_draft ? m_draft->body : QString(),
                                                               .hint = QStringLiteral("What everyone needs to know."),
                                                               .onChanged = changed,
                                                               .maxLines = 5,
                                                               .capitalization = ui::PavCapitalization::sentences,
                                                               .maxLength = kAnnouncementBodyMaxLength});
  // Dimmed while it cannot save, like the form's own button.
  m_saveDraft = new ui::PavTextButton(
      QStringLiteral("Save as draft"), {},
      {.key = QStringLiteral("announcement_save_draft"),
       .color = [this](const core::AppTheme& theme) { return canSubmit() ? theme.pav.accent : theme.pav.faint; },
       .alignment = ui::PavContentAlignment::start,
       .padding = 0});
  m_sheet =
      new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Announce"),
                            .fields = {m_title, m_message, announcementSendTimeRow(), m_saveDraft},
                            .submitLabel = QStringLiteral("Send announcement"),
                            .busyLabel = QStringLiteral("Sending"),
                            .onSubmit = [this] { confirmSend(); },
                            .heading = m_draft ? QStringLiteral("Edit draft") : QStringLiteral("New announcement"),
                            .onClose = [this] { popLeaguePage(this); },
                            .submitKey = QStringLiteral("announcement_send_button")},
                           this);
  // The screen needs the sheet's own resize events, which eventFilter() uses to set the buttons
  // again.
  m_sheet->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // First moment at which the fields, the sheet and the save button all exist. It also makes the
  // buttons usable at once for a draft whose text already passes the rules.
  refreshButtons();
}

bool AnnouncementEditorScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button with its action.
  if (watched == m_sheet && event->type() == QEvent::Resize) {
    // A filter sees the event before the sheet does, so a direct call would set up a button that
    // the sheet is about to replace. Queued, the refresh runs after the sheet has handled the
    // resize, and it is dropped if the screen is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refreshButtons(); }, Qt::QueuedConnection);
  }
  // The event is passed on, so the sheet still gets its resize.
  return QWidget::eventFilter(watched, event);
}

// The one test behind both buttons, the save button's colour and the checks in saveDraft() and
// confirmSend(). It looks at the text as typed; trimming happens when the text is handed over.
bool AnnouncementEditorScreen::canSubmit() const {
  return !m_running && canSubmitAnnouncement(m_title->text(), m_message->text());
}

void AnnouncementEditorScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once, for example when its window is restored, so an active
  // subscription is kept instead of adding another.
  if (m_controller.active()) return;
  // Listened while the screen is shown, which also keeps the controller.
  m_controller = state::containerOf(this).listen(orgAnnouncementProvider(m_orgId),
                                                 [this](const auto*, const auto& next) { stateChanged(next); });
}

// Has to run after each change of the text or of m_running, since the buttons do not follow either
// by themselves.
void AnnouncementEditorScreen::refreshButtons() {
  m_sheet->setBusy(m_running);
  const bool can = canSubmit();
  m_sheet->setSubmitEnabled(can);
  // The action is taken away, not just the colour, so a press during a running save or send does
  // nothing.
  m_saveDraft->setAction(can ? std::function<void()>([this] { saveDraft(); }) : std::function<void()>());
  // The colour is worked out by a callback that asks canSubmit(), so the button needs a repaint to
  // show the new answer.
  m_saveDraft->update();
}

void AnnouncementEditorScreen::saveDraft() {
  if (!canSubmit()) return;
  // Set before the task is spawned: the controller may change state straight away, and
  // stateChanged() passes over settled states while the flag is off.
  m_started = true;
  const std::shared_ptr<OrgAnnouncementController> controller =
      state::containerOf(this).read(orgAnnouncementProvider(m_orgId).notifier());
  // For a new announcement, or a draft that has no id, the controller gets nullopt in place of an
  // id.
  async::spawn(controller->saveDraft(m_draft ? m_draft->id : std::nullopt, m_title->text().trimmed(),
                                     m_message->text().trimmed()),
               QStringLiteral("save announcement draft"));
}

// Only opens the question; sendFlow() does the sending once the sheet is confirmed.
void AnnouncementEditorScreen::confirmSend() {
  if (!canSubmit()) return;
  m_started = true;
  async::spawn(sendFlow(state::FlowAnchor(this), m_orgId, m_draft ? m_draft->id : std::nullopt,
                        m_title->text().trimmed(), m_message->text().trimmed()),
               QStringLiteral("send announcement"));
}

void AnnouncementEditorScreen::stateChanged(
    const platform::state::AsyncValue<std::optional<AnnouncementOutcome>>& next) {
  // Done before the m_started test, so an action started elsewhere on the same league's provider
  // also turns these buttons off while it runs.
  m_running = next.isLoading();
  refreshButtons();
  if (!m_started || next.isLoading()) return;
  state::Container& container = state::containerOf(this);
  if (next.hasError()) {
    if (next.isRefreshing()) return;
    // Cleared so that a later state not asked for here is ignored. The page stays open with the
    // text in its fields, ready for another try.
    m_started = false;
    const platform::state::AsyncError* error = next.error();
    core::reportError(container, this, error->exception, error->stackTrace,
                      QStringLiteral("Couldn't send that announcement. Try again."));
    return;
  }
  const std::optional<AnnouncementOutcome>* outcome = next.value();
  // These states leave the page open: no value, no outcome yet, or a deleted draft, which comes
  // from a card using the same provider and not from this editor.
  if (!outcome || !*outcome || (*outcome)->kind == AnnouncementOutcomeKind::draftDeleted) return;
  m_started = false;
  // A send tells how many recipients it had; the outcome left over after the tests above is a
  // saved draft.
  const QString text = (*outcome)->kind == AnnouncementOutcomeKind::sent
                           ? announcementSentMessage((*outcome)->recipientCount)
                           : QStringLiteral("Draft saved.");
  core::showSnackbar(container, this, {.text = text, .type = core::SnackBarType::success});
  // Comes last because the snackbar above still uses this screen as its owner.
  popLeaguePage(this);
}

}  // namespace qv::leagues
