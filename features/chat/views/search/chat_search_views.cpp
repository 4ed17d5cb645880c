/*
 * Provides the search side of a chat thread: a text field, two bars that hold it, and the area
 * that shows the results. The widgets share one ThreadViewState by reference, so it must outlive
 * them. Typing stores the text there and Enter calls submitSearch(), while the buttons toggle the
 * search open or closed. MessageSearchResults draws whatever messageSearchProvider holds for the
 * state's thread and passes an activated row back through openSearchResult().
 */
#include "features/chat/views/search/chat_search_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/formatted_editing.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "features/chat/state/message_search.h"
#include "features/chat/views/thread/thread_view_state.h"

namespace qv::chat {

namespace ui = core::ui;

namespace {

constexpr int kHeaderButton = 40;
constexpr double kHeaderIcon = 19;

// One result: the sender and the day ("MMM d", capitals) over two lines of
// the text, a rule along the bottom.
class SearchResultDelegate final : public ui::PavListDelegate {
 public:
  SearchResultDelegate() : ui::PavListDelegate({.bottomRule = true, .sidePadding = 20}) {}

 protected:
  // Lays out name, gap and body with the same measures that rowHeight() adds up, so a change to
  // one needs the same change in the other.
  void paintRow(QPainter& painter, const Row& row) const override {
    const Message& message = ui::recordAt<Message>(row.index);
    const core::TextStyle name = row.theme.text.titleSmall.withColor(row.theme.scheme.onSurface);
    const core::TextStyle date = row.theme.pav.monoLabel.withColor(row.theme.pav.faint);
    const core::TextStyle text = row.theme.text.bodyMedium.withColor(row.theme.scheme.onSurface);
    const QString day = core::formatMonthDayUpper(message.createdAt);
    // The date is measured first so that the name can have what is left: in a row rectangle 360
    // wide with a date of 48, the name gets 360 - 48 - 8 = 304.
    const double dateWidth = ui::measureText(date, day).width();
    const QRectF top(row.rect.left(), row.rect.top() + kPadding, row.rect.width(), name.lineHeight());
    // The date keeps its place however long the name.
    ui::paintText(painter, top.adjusted(0, 0, -dateWidth - 8, 0), name, message.senderName);
    ui::paintText(painter, QRectF(top.right() - dateWidth, top.top(), dateWidth, top.height()), date, day);
    const QRectF body(row.rect.left(), top.bottom() + 4, row.rect.width(), text.lineHeight() * 2);
    ui::paintText(painter, body, text, message.text,
                  {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true});
  }
  // Every row has the same height, with room for two lines of text even if the message fills one.
  // With line heights of 20.5 and 19 the sum is 24 + 20.5 + 4 + 38 = 86.5, rounded up to 87, plus
  // 1 makes 88.
  int rowHeight(const core::AppTheme& theme, const QModelIndex&, int) const override {
    return int(std::ceil(kPadding * 2 + theme.text.titleSmall.lineHeight() + 4 +
                         theme.text.bodyMedium.lineHeight() * 2)) +
           1;
  }

 private:
  static constexpr double kPadding = 12;
};

}  // namespace

ChatSearchField::ChatSearchField(ThreadViewState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_edit(new ui::FieldLineEdit(this)) {
  m_edit->setObjectName(QStringLiteral("chat_search_field"));
  m_edit->setFrame(false);
  m_edit->setPlaceholderText(QStringLiteral("Search messages"));
  new ui::LineEditFormatting(m_edit, {std::make_shared<ui::LengthLimitFormatter>(kMaxLength)});
  // Filled in before textChanged is connected below, so restoring the stored text does not write
  // it back to the state.
  m_edit->setText(m_state.searchText());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_edit);
  // Focus given to this widget goes to the line edit inside it.
  setFocusProxy(m_edit);
  // textChanged also fires for text set by code, unlike textEdited, so the state follows pastes
  // and setText() as well as typing.
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_state.setSearchText(text); });
  connect(m_edit, &QLineEdit::returnPressed, this, [this] { m_state.submitSearch(); });
  // Clearing a field that has text emits textChanged, so setSearchText() is called again with an
  // empty string.
  connect(&m_state, &ThreadViewState::searchTextReset, this, [this] { m_edit->clear(); });
  applyTheme();
}

bool ChatSearchField::event(QEvent* event) {
  // The font and colours are copied into the edit, so a new theme shows there after applyTheme()
  // has run again.
  if (core::isAmbientThemeEvent(event) || core::isThemeFrameEvent(event)) applyTheme();
  return QWidget::event(event);
}

void ChatSearchField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The zero delay moves the focus change to the next pass of the event loop, after the show event
  // has been handled. With m_edit as the context object, the call is dropped if the edit is
  // deleted first.
  QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(Qt::OtherFocusReason); });
}

void ChatSearchField::applyTheme() {
  const core::AppTheme& theme = core::themeOf(this);
  m_edit->setFont(theme.text.bodyLarge.font());
  // Starting from the current palette leaves the roles not set here as they are.
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  palette.setColor(QPalette::PlaceholderText, theme.pav.placeholder);
  // A transparent base lets the bar behind the field show through.
  palette.setColor(QPalette::Base, Qt::transparent);
  m_edit->setPalette(palette);
  m_edit->setCaretColor(theme.scheme.primary);
}

TeamChatHeader::TeamChatHeader(ThreadViewState& state, std::function<void()> openDirectMessages, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_title(
          new ui::ThemedText(QStringLiteral("Team chat"), [](const core::AppTheme& t) { return t.text.titleLarge; })),
      m_field(new ChatSearchField(state)),
      m_toggle(new ui::PavIconButton(
          QStringLiteral("search"), [this] { m_state.toggleSearch(); },
          {.size = kHeaderButton, .iconSize = kHeaderIcon, .tooltip = QStringLiteral("Search messages")})),
      m_closeToggle(new ui::PavIconButton(
          QStringLiteral("close"), [this] { m_state.toggleSearch(); },
          {.size = kHeaderButton, .iconSize = kHeaderIcon, .tooltip = QStringLiteral("Close search")})),
      m_directMessages(new ui::PavIconButton(
          QStringLiteral("chat_bubble_outline"), std::move(openDirectMessages),
          {.size = kHeaderButton, .iconSize = kHeaderIcon, .tooltip = QStringLiteral("Direct messages")})) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The title and the field both stretch, but refresh() shows one at a time and a hidden widget
  // takes no room, so the visible one gets the full width.
  row->addWidget(m_title, 1);
  row->addWidget(m_field, 1);
  row->addSpacing(12);
  row->addWidget(m_toggle);
  row->addWidget(m_closeToggle);
  row->addSpacing(8);
  row->addWidget(m_directMessages);
  connect(&m_state, &ThreadViewState::changed, this, &TeamChatHeader::refresh);
  // The signal reports later changes; this call sets the visibility for the state as it is now.
  refresh();
}

void TeamChatHeader::refresh() {
  const bool open = m_state.searchOpen();
  m_title->setVisible(!open);
  m_field->setVisible(open);
  m_toggle->setVisible(!open);
  m_closeToggle->setVisible(open);
  m_directMessages->setVisible(!open);
}

// Asks the state and not the buttons' visibility, so the answer holds even while the header itself
// is hidden.
ui::PavIconButton* TeamChatHeader::toggleButton() const { return m_state.searchOpen() ? m_closeToggle : m_toggle; }

// The close button's lambda holds the reference to the state, since the bar keeps none. The bar
// does not listen for changes, so closing the search does not hide it from here.
ChatSearchBar::ChatSearchBar(ThreadViewState& state, QWidget* parent)
    : QWidget(parent),
      m_field(new ChatSearchField(state)),
      m_close(new ui::PavIconButton(QStringLiteral("close"), [&state] { state.toggleSearch(); },
                                    {.size = 40, .iconSize = 22, .tooltip = QStringLiteral("Close search")})) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 8, 6, 8);
  row->setSpacing(8);
  row->addWidget(m_field, 1);
  row->addWidget(m_close);
}

MessageSearchResults::MessageSearchResults(ThreadViewState& state, QWidget* parent)
    : ConsumerWidget(parent), m_state(state) {
  auto* column = new QVBoxLayout(this);
  // 8 pixels above and below the results.
  column->setContentsMargins(0, 8, 0, 8);
}

// The cast also gives null for the spinner and before the first render, so an empty string does
// not prove that results are showing.
QString MessageSearchResults::cardTitle() const {
  const auto* card = dynamic_cast<const ui::EmptyStateCard*>(m_shown);
  return card ? card->title()->text() : QString();
}

void MessageSearchResults::render() {
  const MessageSearchController::Value value = watch(messageSearchProvider(m_state.thread()));
  QWidget* next = nullptr;
  // Three layers are checked here: a value exists, it holds a result, and that result has
  // messages. Rows from an earlier search give way to the spinner while a new one loads.
  if (const auto* results = value.value(); results && *results && !(*results)->empty() && !value.isLoading()) {
    // The list is built at the first hit and then kept; later searches replace its records.
    if (!m_list) {
      auto* model = new ui::RecordListModel<Message>(
          [](const Message& m) { return m.id.value_or(QString()); },
          [](const Message& m) { return ui::ListRow{.title = m.senderName, .subtitle = m.text}; });
      m_list = new ui::PavListView(model, new SearchResultDelegate, this);
      m_list->setObjectName(QStringLiteral("search_results"));
      connect(m_list, &ui::PavListView::rowActivated, this,
              [this, model](int row) { m_state.openSearchResult(model->record(row)); });
    }
    // The cast holds because the model made above is the one the list was given.
    static_cast<ui::RecordListModel<Message>*>(m_list->listModel())->setRecords(**results);
    // The list is already in place with its new records, so the swap below would hide it and show
    // it again for nothing.
    if (m_shown == m_list) return;
    next = m_list;
  } else if (value.isLoading()) {
    next = new ui::PavSpinner;
  } else if (value.hasError()) {
    next = new ui::EmptyStateCard(QStringLiteral("Search didn't work."),
                                  QStringLiteral("Check your connection and try again."));
  } else if (!value.value() || !*value.value()) {
    // Reached when there is no value or it holds no result, as before any search. An empty result
    // falls through to the next branch.
    next = new ui::EmptyStateCard(QStringLiteral("Search the thread."),
                                  QStringLiteral("Whole words only - the search index stores one entry per word."));
  } else {
    next = new ui::EmptyStateCard(QStringLiteral("Nothing matched."),
                                  QStringLiteral("Try a single word from the message you remember."));
  }
  // Takes the old widget out of the layout. The list is hidden for reuse, since m_list still
  // points to it, while a card or spinner is deleted once control is back in the event loop.
  if (m_shown) {
    layout()->removeWidget(m_shown);
    if (m_shown == m_list) {
      m_list->hide();
    } else {
      m_shown->deleteLater();
    }
  }
  m_shown = next;
  layout()->addWidget(next);
  // Needed for the reused list: hide() was called on it, and adding it to the layout again does
  // not undo that.
  next->show();
}

}  // namespace qv::chat
