/*
 * Takes what the user writes in a thread and turns it into a message. Edits reach textChanged,
 * which refreshes the buttons and suggestions and feeds the typing throttle; key presses come
 * through eventFilter first, where an open suggestion list has priority over sending. send takes
 * the text, the mentions and the reply target, starts the write and empties the field without
 * waiting; sendAndRestore puts them back if the write fails. The reply target lives in
 * ThreadViewState, so the preview follows that object's signal rather than the calls made here.
 */
#include "features/chat/views/composer/message_composer.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/formatted_editing.h"
#include "core/ui/fields/input_formatters.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/models/chat_limits.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/typing_throttle.h"
#include "features/chat/views/attachments/attachment_pick_flow.h"
#include "features/chat/views/composer/mention_suggestions.h"
#include "features/chat/views/composer/reply_preview.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "platform/state/flow_anchor.h"

namespace qv::chat {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

constexpr int kButtonSize = 44;
constexpr int kButtonIcon = 22;
constexpr int kVisibleLines = 4;
constexpr int kFieldPadding = 10;

// The stored bound of a message's text (its characters are the length formatter's).
class MessageSizeFormatter : public ui::InputFormatter {
 public:
  ui::EditValue format(const ui::EditValue& before, const ui::EditValue& proposed) const override {
    return messageTextFits(proposed.text) ? proposed : before;
  }
};

// What a failed send puts back when the field is still empty.
struct Unsent {
  // Kept as typed, untrimmed, so a restore gives back exactly what the field held.
  QString text;
  std::optional<Message> replyTo;
  MentionPicks mentions;
};

// The composer may go while the send is pending, so the parameters are copied into the coroutine's
// frame. restore captures the bare composer pointer and may run only after the QPointer check.
async::Task<> sendAndRestore(QPointer<MessageComposer> composer, ThreadViewState* state,
                             std::shared_ptr<MessageActions> actions, Message message, Unsent unsent,
                             std::function<void(const Unsent&)> restore) {
  async::Task<bool> sending = actions->send(message);
  const bool sent = co_await sending;
  // Text typed during the send wins: with anything in the field, the failed message is not put
  // back over it.
  if (sent || !composer || !composer->text().isEmpty() || !state) co_return;
  restore(unsent);
}

}  // namespace

// Members are initialised in the order the header declares them, so m_field has to stay ahead of
// m_editor, which takes it as parent.
MessageComposer::MessageComposer(ThreadViewState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_suggestions(new MentionSuggestions([this](const MentionCandidate& person) { pickMention(person); })),
      m_replyPreview(new ReplyPreview([this] { m_state.clearReplyTo(); })),
      m_field(new QWidget),
      m_editor(new ui::FieldTextEdit(m_field)),
      m_attach(new ui::PavIconButton(QStringLiteral("add"), {},
                                     {.size = kButtonSize,
                                      .tier = ui::PavPillTier::outlined,
                                      .iconSize = kButtonIcon,
                                      .tooltip = QStringLiteral("Add a photo or video")})),
      m_send(new ui::PavIconButton(QStringLiteral("arrow_upward"), [this] { send(); },
                                   {.size = kButtonSize,
                                    .tier = ui::PavPillTier::primary,
                                    .iconSize = kButtonIcon,
                                    .tooltip = QStringLiteral("Send")})),
      m_row(new QWidget) {
  m_attach->setObjectName(QStringLiteral("composer_attach"));
  m_send->setObjectName(QStringLiteral("composer_send"));
  m_editor->setObjectName(QStringLiteral("composer_field"));
  m_attach->setAction([this] {
    // Read at the click, so the attachment goes out under the name the latest setInputs brought.
    const QString senderName = m_senderName;
    async::spawn(pickAndSendAttachment(platform::state::FlowAnchor(this), m_state.thread(), senderName),
                 QStringLiteral("attach"));
  });

  m_editor->setFrameShape(QFrame::NoFrame);
  m_editor->document()->setDocumentMargin(0);
  m_editor->viewport()->setAutoFillBackground(false);
  m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus on instead of typing a tab character, unless eventFilter takes it for a
  // suggestion first.
  m_editor->setTabChangesFocus(true);
  m_editor->setInputMethodHints(Qt::ImhMultiLine);
  // At most 2000 user-perceived characters, counted as the rules count them; an edit making a
  // ninth line, or one past the stored size, is refused whole.
  new ui::PlainTextFormatting(
      m_editor, {std::make_shared<ui::LengthLimitFormatter>(int(kMaxMessageTextLength)),
                 std::make_shared<MessageSizeFormatter>(), std::make_shared<ui::MaxLinesFormatter>(kComposerMaxLines)});
  m_editor->installEventFilter(this);
  connect(m_editor, &QPlainTextEdit::textChanged, this, &MessageComposer::textChanged);
  connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, &MessageComposer::refreshSuggestions);
  // The height follows the document's size and not its line breaks, since one long line can wrap
  // over several visible ones.
  connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &MessageComposer::fitEditorHeight);
  auto* fieldLayout = new QHBoxLayout(m_field);
  fieldLayout->setContentsMargins(14, kFieldPadding, 14, kFieldPadding);
  fieldLayout->addWidget(m_editor);

  auto* row = new QHBoxLayout(m_row);
  row->setContentsMargins(16, 10, 16, 12);
  row->setSpacing(8);
  // Bottom alignment keeps the buttons beside the last line as the field grows.
  row->addWidget(m_attach, 0, Qt::AlignBottom);
  row->addWidget(m_field, 1, Qt::AlignBottom);
  row->addWidget(m_send, 0, Qt::AlignBottom);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_suggestions);
  column->addWidget(m_replyPreview);
  column->addWidget(m_row);
  m_suggestions->hide();
  m_replyPreview->hide();

  connect(&m_state, &ThreadViewState::changed, this, &MessageComposer::refreshReply);
  connect(&m_state, &ThreadViewState::composerFocusRequested, this,
          [this] { m_editor->setFocus(Qt::OtherFocusReason); });

  platform::async::Clock& clock = *m_state.container().read(accounts::clockProvider);
  m_typing = std::make_unique<TypingThrottle>(
      clock, [this] { writeTyping(); }, [this] { clearTyping(); });
  applyEditorColors();
  fitEditorHeight();
  refreshButtons();
}

// Stopping the throttle can call clearTyping, which reads the container through m_state, so the
// composer has to be deleted before its state.
MessageComposer::~MessageComposer() {
  // Leaving the thread leaves no typing status behind.
  if (m_typing) m_typing->stop();
}

void MessageComposer::setInputs(ThreadViewConfig config, QString senderName, std::optional<QString> senderPhoto,
                                int inset) {
  // Read before anything else, as the textChanged call at the end sets m_seenText.
  const bool firstInputs = !m_seenText;
  m_config = std::move(config);
  m_senderName = std::move(senderName);
  m_senderPhoto = std::move(senderPhoto);
  // Inputs without a uid leave the earlier one in place, so clearTyping still knows whose status
  // to delete.
  if (m_config.uid) m_typingUid = m_config.uid;
  if (m_editor->placeholderText() != m_config.hintText) m_editor->setPlaceholderText(m_config.hintText);
  // Only the sides follow the inset; the top and bottom margins from the constructor stay.
  QMargins margins = m_row->layout()->contentsMargins();
  margins.setLeft(inset);
  margins.setRight(inset);
  m_row->layout()->setContentsMargins(margins);
  m_replyPreview->setInset(inset);
  refreshButtons();
  // New inputs may bring other candidates, so the offer is worked out again for the same text and
  // cursor.
  refreshSuggestions();
  // The first look at the field counts as a change: a status left from an
  // earlier visit goes.
  if (firstInputs) textChanged();
}

QString MessageComposer::text() const { return m_editor->toPlainText(); }
QWidget* MessageComposer::attachButton() const { return m_attach; }
QWidget* MessageComposer::sendButton() const { return m_send; }

// Compares trimmed text, so going from "hi" to "hi " refreshes the buttons and suggestions but
// does not count as typing for the throttle. The first call counts as a change even when the field
// is empty.
void MessageComposer::textChanged() {
  const QString trimmed = text().trimmed();
  const bool changed = !m_seenText || trimmed != m_lastTrimmed;
  m_seenText = true;
  m_lastTrimmed = trimmed;
  refreshButtons();
  refreshSuggestions();
  if (changed && m_config.uid) m_typing->textChanged(trimmed);
}

void MessageComposer::refreshSuggestions() {
  const QTextCursor cursor = m_editor->textCursor();
  // With text selected there is no single insertion point, so mentionQuery gets no position.
  const std::optional<int> at = cursor.hasSelection() ? std::nullopt : std::optional<int>(cursor.position());
  std::vector<MentionCandidate> offered =
      suggestMentions(m_config.mentionCandidates, mentionQuery(text(), at), m_config.uid);
  // Visibility is settled first, because the next line moves offered away.
  m_suggestions->setVisible(!offered.empty());
  m_suggestions->setPeople(std::move(offered));
}

void MessageComposer::refreshReply() {
  const std::optional<Message>& target = m_state.replyTo();
  if (target) m_replyPreview->setTarget(*target);
  // Without a target the preview is merely hidden and keeps the last message it was given.
  m_replyPreview->setVisible(target.has_value());
}

void MessageComposer::refreshButtons() {
  m_attach->setEnabled(m_config.uid.has_value());
  // The button follows the text alone; whether there is a user is checked in send.
  m_send->setEnabled(!text().trimmed().isEmpty());
}

// Puts the full name in place of the typed query and remembers the uid behind it. Picking Sam Lee
// in "hey @sa" gives "hey @Sam Lee " with the cursor at 13. A candidate without a name, or a
// cursor where insertMention finds nothing to replace, changes nothing.
void MessageComposer::pickMention(const MentionCandidate& candidate) {
  if (!candidate.displayName) return;
  QTextCursor cursor = m_editor->textCursor();
  const std::optional<MentionInsertion> inserted = insertMention(text(), cursor.position(), *candidate.displayName);
  if (!inserted) return;
  // Recorded before the text changes, since setPlainText leads through textChanged to a rebuild of
  // the suggestions this pick came from.
  m_mentions.add(*candidate.displayName, candidate.uid);
  m_editor->setPlainText(inserted->text);
  // setPlainText resets the cursor, so it is fetched again and moved to the place insertMention
  // worked out.
  cursor = m_editor->textCursor();
  cursor.setPosition(inserted->cursor);
  m_editor->setTextCursor(cursor);
  m_editor->setFocus(Qt::OtherFocusReason);
}

void MessageComposer::send() {
  const QString trimmed = text().trimmed();
  if (trimmed.isEmpty() || !m_config.uid) return;
  platform::state::Container& container = m_state.container();
  // The uids are worked out from the final text, so a picked name that was typed over since brings
  // no mention.
  Message message{.senderUid = *m_config.uid,
                  .senderName = m_senderName,
                  .text = trimmed,
                  .createdAt = accounts::nowOn(*container.read(accounts::clockProvider)),
                  .mentionedUids = m_mentions.mentionedUidsOf(trimmed)};
  // A copy, because clearReplyTo below empties the state's own target while the message and unsent
  // still need it.
  const std::optional<Message> replyTo = m_state.replyTo();
  if (replyTo) {
    message.replyToMessageId = replyTo->id;
    message.replyToSenderName = replyTo->senderName;
    // A quoted text of 200 characters becomes its first 120 and an ellipsis; one of exactly 120
    // stays whole.
    message.replyToText = replySnippet(replyTo->text);
  }
  Unsent unsent{.text = text(), .replyTo = replyTo, .mentions = m_mentions};
  std::shared_ptr<MessageActions> actions = container.read(messageActionsProvider(m_state.thread()).notifier());
  std::function<void(const Unsent&)> restore = [this](const Unsent& back) {
    m_editor->setPlainText(back.text);
    m_editor->moveCursor(QTextCursor::End);
    m_mentions = back.mentions;
    // If the failed message was no reply, a target chosen since the send stays as it is.
    if (back.replyTo) m_state.setReplyTo(*back.replyTo);
  };
  async::spawn(sendAndRestore(QPointer<MessageComposer>(this), &m_state, actions, message, unsent, restore),
               QStringLiteral("send message"));
  // Clearing comes after the message and unsent have taken their copies. It also leaves the field
  // empty, which sendAndRestore requires before it puts anything back.
  m_editor->clear();
  m_mentions.clear();
  m_state.clearReplyTo();
  m_typing->stop();
}

// The throttle calls this back when a write is due; calling it from elsewhere would break the
// spacing between writes.
void MessageComposer::writeTyping() {
  if (!m_config.uid) return;
  const MessageRepository messages = m_state.container().read(messageRepositoryProvider);
  async::spawn(messages.setTyping(m_state.thread(), *m_config.uid, m_senderName, m_senderPhoto),
               QStringLiteral("typing status"));
}

void MessageComposer::clearTyping() {
  if (!m_typingUid) return;
  const MessageRepository messages = m_state.container().read(messageRepositoryProvider);
  // Spawned because the destructor can lead here too, and nothing can be awaited there.
  async::spawn(messages.clearTyping(m_state.thread(), *m_typingUid), QStringLiteral("clear typing status"));
}

bool MessageComposer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editor && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier, as arrow keys do on macOS; without the
    // mask neither would pass as a bare key.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (m_suggestions->isVisible() && modifiers == Qt::NoModifier && pickFromKeyboard(key->key())) return true;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
      send();
      // True keeps the key from the editor, which would otherwise put a line break into the field
      // just emptied.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// While people are offered, the arrow keys move the highlight and Enter or
// Tab picks: a half-typed "@Pi" is never sent and the focus stays.
bool MessageComposer::pickFromKeyboard(int key) {
  switch (key) {
    case Qt::Key_Down: m_suggestions->moveHighlight(1); return true;
    case Qt::Key_Up: m_suggestions->moveHighlight(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return m_suggestions->pickHighlighted();
    default: return false;
  }
}

bool MessageComposer::event(QEvent* event) {
  if (core::isAmbientThemeEvent(event) || core::isThemeFrameEvent(event)) {
    applyEditorColors();
    // applyEditorColors has also set the font by now, so the height is worked out from the new
    // line spacing.
    if (core::isAmbientThemeEvent(event)) fitEditorHeight();
  }
  return QWidget::event(event);
}

void MessageComposer::applyEditorColors() {
  const core::AppTheme& theme = core::themeOf(this);
  m_editor->setFont(theme.text.bodyLarge.font());
  // Starting from the editor's own palette keeps the roles not set here.
  QPalette palette = m_editor->palette();
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  palette.setColor(QPalette::PlaceholderText, theme.pav.placeholder);
  // Transparent, because the rounded fill behind the text is drawn by paintEvent on the composer
  // itself.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Highlight, ui::withOpacity(theme.scheme.primary, 0.35));
  palette.setColor(QPalette::HighlightedText, theme.scheme.onSurface);
  m_editor->setPalette(palette);
  m_editor->setCaretColor(theme.scheme.primary);
  update();
}

// The layout of a QPlainTextEdit gives the document's height in lines, wrapped ones included, not
// in pixels. Six lines are held to 4, and an empty field still gets 1. At a line spacing of 18.5,
// three lines make 55.5, rounded up to 56 so the last one is not clipped.
void MessageComposer::fitEditorHeight() {
  const double lines = m_editor->document()->documentLayout()->documentSize().height();
  const double shown = std::clamp(lines, 1.0, double(kVisibleLines));
  m_editor->setFixedHeight(int(std::ceil(shown * QFontMetricsF(m_editor->font()).lineSpacing())));
}

void MessageComposer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  // The line above the row, then the field's fill.
  painter.fillRect(QRectF(0, m_row->y(), width(), 1), theme.pav.rule);
  // The field's geometry is relative to m_row, while the painter works in the composer's
  // coordinates, so the row's position is added.
  const QRectF field = QRectF(m_field->geometry()).translated(m_row->pos());
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.scheme.surfaceContainerHigh);
  painter.drawRoundedRect(field, 20, 20);
}

}  // namespace qv::chat
