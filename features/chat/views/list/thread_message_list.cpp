/*
 * Shows one thread's messages in a scrolling list, either the live end of the thread or a stretch
 * around one earlier message. follow() picks the source from the shared view state and subscribes
 * to it. What arrives is filtered for blocked senders, turned oldest first by setRows() and given
 * to the model, and the delegate lays out, measures and paints the rows. Clicks use the same
 * layouts to find what was hit. Attachments and lineup cards are real widgets laid over the rows,
 * so they have to be moved whenever the rows move.
 */
#include "features/chat/views/list/thread_message_list.h"

#include <QHash>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <list>

#include "core/records/record_converter.h"
#include "core/theme/theme_access.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/lists/record_list_model.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/views/actions/message_action_flows.h"
#include "features/chat/views/actions/message_actions_menu.h"
#include "features/chat/views/attachments/message_attachments_strip.h"
#include "features/chat/views/list/earlier_message_banner.h"
#include "features/chat/views/list/message_row_layout.h"
#include "features/chat/views/list/row_pictures.h"
#include "features/chat/views/list/seen_by_sheet.h"
#include "features/chat/views/thread/thread_view_state.h"
#include "features/schedule/views/lineups/lineup_chat_card.h"
#include "platform/docdb/typed.h"

namespace qv::chat {

namespace ui = core::ui;
namespace state = platform::state;

namespace {
constexpr int kLongPressMs = 500;
// Share of the viewport's height left above an earlier message when it is scrolled to: in a 400 px
// view its top lands at 140.
constexpr double kTargetAt = 0.35;
}  // namespace

// Paints each message from its layout; keeps the layouts of the rows last
// painted, so a scroll does not lay them out again. One geometry serves
// painting, measuring, clicks and overlays: a row's content is the
// viewport's width less the inset on both sides, starting at the inset.
class MessageRowDelegate : public ui::PavListDelegate {
 public:
  MessageRowDelegate() : ui::PavListDelegate({.bottomRule = false, .sidePadding = 0}) {}

  // Needed before the first paint or layoutAt() call, since both read the viewport's width through
  // this pointer.
  void setView(const ui::PavListView* view) { m_view = view; }
  // The config is kept as a pointer, so it has to outlive the delegate's use of it. The layouts
  // are dropped because the text, the neighbours, the tint and the time may differ now, and none
  // of them is part of the cache key.
  void setInputs(const ThreadViewConfig* config, std::optional<QString> highlighted, bool live, core::DateTime now) {
    m_config = config;
    m_highlighted = std::move(highlighted);
    m_live = live;
    m_now = now;
    m_layouts.clear();
  }
  void setInset(int inset) {
    m_inset = inset;
    m_layouts.clear();
  }
  // Leaves the layouts alone: the strength is read while painting and moves no box, so a step of
  // the fade costs only a repaint.
  void setHighlightStrength(double strength) { m_paint.highlight = strength; }
  double highlightStrength() const { return m_paint.highlight; }
  void setPictures(const RowPictures* pictures) { m_paint.pictures = pictures; }
  // The row whose avatar the pointer is on (-1: none).
  void setHoveredAvatar(int row) { m_hoveredAvatar = row; }
  int hoveredAvatar() const { return m_hoveredAvatar; }

  // Where the row's content starts in viewport coordinates.
  QPointF contentOrigin(const QRect& row) const { return QPointF(row.left() + m_inset, row.top()); }
  // The shared pointer keeps the layout alive for the caller even if a later lookup empties the
  // cache.
  std::shared_ptr<MessageRowLayout> layoutAt(const QModelIndex& index) const {
    return layoutFor(core::themeOf(m_view), index, contentWidth(m_view->viewport()->width()));
  }

 protected:
  void paintRow(QPainter& painter, const Row& row) const override {
    layoutFor(row.theme, row.index, contentWidth(m_view->viewport()->width()))
        ->paint(painter, contentOrigin(row.rect.toRect()),
                {.highlight = m_paint.highlight,
                 .avatarHovered = row.index.row() == m_hoveredAvatar,
                 .pictures = m_paint.pictures});
  }
  // The width is the viewport's (no side padding of the base).
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override {
    return layoutFor(theme, index, contentWidth(width))->height();
  }

 private:
  // A 600 px viewport with an inset of 16 leaves 568 px for the content.
  int contentWidth(int viewportWidth) const { return viewportWidth - 2 * m_inset; }
  std::shared_ptr<MessageRowLayout> layoutFor(const core::AppTheme& theme, const QModelIndex& index, int width) const {
    // The delegate may only serve a RecordListModel<Message>, which this cast takes for granted.
    const auto* model = static_cast<const ui::RecordListModel<Message>*>(index.model());
    const Message& message = model->record(index.row());
    // Id and width together name a layout, such as m7|568.
    const QString key = message.id.value_or(QString()) + QLatin1Char('|') + QString::number(width);
    if (const auto found = m_layouts.constFind(key); found != m_layouts.constEnd()) return *found;
    // Rows run from oldest to newest, so the neighbour above is the older message. The first row
    // has none.
    const Message* older = index.row() > 0 ? &model->record(index.row() - 1) : nullptr;
    // The test that a highlight is set matters for a message without an id: two empty optionals
    // compare equal, and such a row would be tinted in the live list.
    const MessageRowContext context{.plan = messageRowPlan(message, older),
                                    .highlighted = m_highlighted && message.id == m_highlighted,
                                    .newest = m_live && index.row() == model->rowCount() - 1,
                                    .now = m_now};
    auto layout = std::make_shared<MessageRowLayout>(*m_config, message, context, theme, width);
    // The cache is emptied whole, not by age: it grows to 97 layouts, and the next new one starts
    // it again at one.
    if (m_layouts.size() > 96) m_layouts.clear();
    m_layouts.insert(key, layout);
    return layout;
  }

  const ui::PavListView* m_view = nullptr;
  const ThreadViewConfig* m_config = nullptr;
  std::optional<QString> m_highlighted;
  bool m_live = true;
  core::DateTime m_now;
  int m_inset = 16;
  RowPaintState m_paint;
  int m_hoveredAvatar = -1;
  // Mutable because the const painting and measuring calls fill it.
  mutable QHash<QString, std::shared_ptr<MessageRowLayout>> m_layouts;
};

namespace {

// Keeps the order. It runs at each display while m_liveMessages stays complete, so a changed block
// list takes effect without a new query.
std::vector<Message> withoutBlocked(const std::vector<Message>& messages, const QStringList& blocked) {
  std::vector<Message> shown;
  for (const Message& message : messages)
    if (!blocked.contains(message.senderUid)) shown.push_back(message);
  return shown;
}

}  // namespace

ThreadMessageList::ThreadMessageList(ThreadViewState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_container(state.container()),
      m_headerSlot(new QWidget),
      m_moreSpinner(new ui::PavSpinner),
      m_banner(new EarlierMessageBanner([this] { m_state.clearViewing(); })),
      m_bodySlot(new QWidget),
      m_model(new ui::RecordListModel<Message>(
          [](const Message& m) { return m.id.value_or(QString()); },
          [](const Message& m) { return ui::ListRow{.title = m.senderName, .subtitle = m.text}; })),
      m_delegate(new MessageRowDelegate),
      m_list(new ui::PavListView(m_model, m_delegate, {.uniformRows = false})),
      m_highlightFade(new QVariantAnimation(this)) {
  // Comes before anything that could make the list measure or paint a row.
  m_delegate->setView(m_list);
  auto* pictures = new RowPictures(this);
  m_delegate->setPictures(pictures);
  // Layouts are made without the pictures, so one that lands changes no height and a repaint is
  // enough.
  connect(pictures, &RowPictures::changed, m_list->viewport(), [this] { m_list->viewport()->update(); });
  m_list->setObjectName(QStringLiteral("thread_messages"));
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // An item view gets its mouse events on the viewport, so that is the widget to filter.
  m_list->viewport()->installEventFilter(this);
  m_list->setMouseTracking(true);
  m_list->viewport()->setMouseTracking(true);  // the pointing hand and the avatar highlight follow the pointer
  new QVBoxLayout(m_headerSlot);
  m_headerSlot->layout()->setContentsMargins(0, 0, 0, 0);
  new QVBoxLayout(m_bodySlot);
  m_bodySlot->layout()->setContentsMargins(0, 0, 0, 0);
  m_moreSpinner->setFixedSize(16, 16);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_banner);
  column->addWidget(m_headerSlot);
  column->addWidget(m_moreSpinner, 0, Qt::AlignHCenter);
  column->addWidget(m_bodySlot, 1);
  m_banner->hide();
  m_moreSpinner->hide();
  m_overlayTimer.setSingleShot(true);
  // A zero interval waits for the event loop, so a burst of scrolls and resizes ends in one
  // updateOverlays() call.
  m_overlayTimer.setInterval(0);
  connect(&m_overlayTimer, &QTimer::timeout, this, &ThreadMessageList::updateOverlays);
  m_highlightFade->setDuration(kHighlightFadeMs);
  m_highlightFade->setStartValue(0.0);
  m_highlightFade->setEndValue(1.0);
  // The paint state starts at full strength, so it is set to nothing until a fade runs.
  m_delegate->setHighlightStrength(0);
  connect(m_highlightFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_delegate->setHighlightStrength(value.toDouble());
    m_list->viewport()->update();
  });
  m_longPress.setSingleShot(true);
  m_longPress.setInterval(kLongPressMs);
  connect(&m_longPress, &QTimer::timeout, this, [this] {
    // Looked up when the time is up, not at the press, since the rows may have changed in between.
    const QModelIndex index = m_list->indexAt(m_pressAt);
    if (!index.isValid()) return;
    // Tells the release handler that this press is used up, so letting go does not also click what
    // is under the pointer.
    m_menuOpenedByPress = true;
    openMenuAt(index.row(), m_list->viewport()->mapToGlobal(m_pressAt));
  });
  connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    maybeLoadMore();
    scheduleOverlays();
  });
  connect(&m_state, &ThreadViewState::changed, this, [this] {
    // Without this test any other change of the state would drop the subscription and start again
    // at the first page.
    if (m_state.viewingMessageId() != m_viewing) follow();
  });
  placeBody(m_list);
  follow();
}

ThreadMessageList::~ThreadMessageList() = default;

void ThreadMessageList::setInputs(ThreadViewConfig config, int inset, QWidget* header, QString emptyTitle,
                                  QString emptyBody) {
  // Assigned in place, so the pointer the delegate holds to it stays good.
  m_config = std::move(config);
  m_emptyTitle = std::move(emptyTitle);
  m_emptyBody = std::move(emptyBody);
  if (inset != m_inset) {
    m_inset = inset;
    m_delegate->setInset(inset);
  }
  if (header != m_header) {
    // The old header is detached, not deleted, and from here on has no parent to free it.
    if (m_header) m_header->setParent(nullptr);
    m_header = header;
    if (header) m_headerSlot->layout()->addWidget(header);
  }
  // While an earlier message is open the live rows are not rebuilt. They take up the new inputs on
  // the way back.
  if (m_viewing) return;
  showLive();
}

// Chooses the source anew. Both subscriptions are let go first, so that the live list and the
// earlier view do not feed the rows together.
void ThreadMessageList::follow() {
  m_viewing = m_state.viewingMessageId();
  m_live = {};
  m_earlier.reset();
  if (m_viewing) {
    followEarlier(*m_viewing);
    return;
  }
  // Back to the live list: from its first page again.
  m_limit = kPageSize;
  // m_liveMessages is left as it was: after a visit to an earlier message the old rows show at
  // once, and the first snapshot replaces them.
  m_loaded = false;
  m_liveError.reset();
  const MessageRepository messages = m_container.read(messageRepositoryProvider);
  const auto query = messages.threadQuery(m_state.thread());
  // A callback may come after the widget is gone, so each one checks this guarded pointer first.
  QPointer<ThreadMessageList> self(this);
  const auto listen = [this, self, query] {
    m_live = query.limit(m_limit).snapshots().listen(
        [self](const platform::docdb::TypedQuerySnapshot<Message>& snapshot) {
          if (!self) return;
          self->m_liveMessages = snapshot.records();
          self->m_loaded = true;
          self->m_liveError.reset();
          // Counted before blocked senders are taken out. With a limit of 50, 50 records mean
          // there may be more even if 10 of them are hidden, while 49 mean the start of the thread
          // is reached.
          self->m_hasMore = int(self->m_liveMessages.size()) >= self->m_limit;
          self->m_fetchingMore = false;
          self->showLive();
        },
        [self](std::exception_ptr error) {
          if (!self) return;
          // An exception_ptr can be read only by throwing it again. The last handler takes
          // whatever is not a std::exception.
          try {
            std::rethrow_exception(error);
          } catch (const std::exception& e) {
            self->m_liveError = QString::fromUtf8(e.what());
          } catch (...) {
            self->m_liveError = QStringLiteral("unknown error");
          }
          self->m_fetchingMore = false;
          self->showLive();
        });
  };
  listen();
  m_banner->hide();
  showLive();
}

void ThreadMessageList::followEarlier(const QString& messageId) {
  m_banner->show();
  m_moreSpinner->hide();
  m_headerSlot->hide();
  using Around = state::AsyncValue<std::optional<std::vector<Message>>>;
  const auto show = [this, messageId](const Around& value) {
    if (const auto* around = value.value()) {
      // A missing result counts as an empty list, so a message that was not found and a result
      // with only blocked senders lead to the same card.
      const std::vector<Message> shown = withoutBlocked(around->value_or(std::vector<Message>{}), m_config.blockedUids);
      if (shown.empty()) {
        showCard(QStringLiteral("earlier-missing"), QStringLiteral("Message not found."),
                 QStringLiteral("It may have been deleted."));
        return;
      }
      setRows(shown, messageId, false);
      // The target's tint comes in over 400 ms.
      m_highlightFade->stop();
      // The stop comes first because start() does nothing on a running animation. After it the
      // tint begins at 0 again.
      m_highlightFade->start();
      // A name other than "messages" makes showLive() treat the next live display as a first one
      // and go to the bottom.
      m_shown = QStringLiteral("earlier");
      placeBody(m_list);
      // The target a third of the way down the view (the newest first when it is gone).
      const int row = std::max(0, m_model->rowOfKey(messageId));
      // Waits for the event loop, as the list may only just have been placed. A target with its
      // top at 900 in a 400 px view moves the bar 760 further, which leaves that top at 140.
      QTimer::singleShot(0, this, [this, row] {
        const QModelIndex index = m_model->index(row);
        const QRect at = m_list->visualRect(index);
        const int wanted = int(m_list->viewport()->height() * kTargetAt);
        m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->value() + at.top() - wanted);
      });
    } else if (value.hasError()) {
      showCard(QStringLiteral("earlier-error"), QStringLiteral("That message didn't load."),
               QStringLiteral("Check your connection and try again."));
    } else {
      showSpinner(QStringLiteral("earlier-loading"));
    }
  };
  auto subscription = std::make_shared<state::ProviderSubscription<Around>>(m_container.listen(
      messagesAroundProvider(m_state.thread(), messageId), [show](const Around*, const Around& next) { show(next); }));
  // Kept as a member so that the reset in follow() ends the updates.
  m_earlier = subscription;
  // The listener hears of changes, so the state at this moment is read and shown by hand.
  show(subscription->read());
}

// Rebuilds the body from the stored live state: an error goes first, then the lack of rows, then
// the messages. While an earlier message is open it does nothing, so a late callback cannot take
// over the view.
void ThreadMessageList::showLive() {
  if (m_viewing) return;
  m_moreSpinner->setVisible(m_fetchingMore);
  const std::vector<Message> shown = withoutBlocked(m_liveMessages, m_config.blockedUids);
  // The header stands over the messages only. It is shown or hidden once a
  // snapshot, never hidden and shown again: hiding would take the focus and
  // the hover from what the user holds in it.
  m_headerSlot->setVisible(m_header != nullptr && !m_liveError && !shown.empty());
  if (m_liveError) {
    showCard(QStringLiteral("error"), QStringLiteral("The thread didn't load."), *m_liveError);
    return;
  }
  if (shown.empty()) {
    // No rows before the first snapshot means still loading. After it, the thread is empty or
    // holds only blocked senders.
    if (!m_loaded) {
      showSpinner(QStringLiteral("loading"));
    } else {
      showCard(QStringLiteral("empty"), m_emptyTitle, m_emptyBody);
    }
    return;
  }
  const bool wasShowing = m_shown == QLatin1String("messages");
  // The user's own new message brings the thread to it, wherever they were.
  const std::optional<QString> newest = shown.front().id;
  // The id must be new, so that an edit of the user's latest message does not pull the view down.
  // Messages must have been on show, so that a first load is not taken for a send.
  const bool sentByMe =
      wasShowing && newest != m_newestShown && m_config.uid && shown.front().senderUid == *m_config.uid;
  m_newestShown = newest;
  // Read before setRows(), because new rows change the scroll bar's range and the old bottom would
  // no longer count as one.
  const bool stayAtBottom = !wasShowing || sentByMe || atBottom();
  // The row on top of the view keeps its place when older pages arrive above it.
  const QModelIndex top = m_list->indexAt(QPoint(m_list->viewport()->width() / 2, 1));
  const QString topKey = top.isValid() ? m_model->keyAt(top.row()) : QString();
  const int topOffset = top.isValid() ? m_list->visualRect(top).top() : 0;
  setRows(shown, std::nullopt, true);
  m_shown = QStringLiteral("messages");
  placeBody(m_list);
  if (stayAtBottom) {
    m_list->scrollToBottom();
  } else if (!topKey.isEmpty()) {
    m_list->doItemsLayout();
    const int row = m_model->rowOfKey(topKey);
    // The row may be gone, and the scroll position is then left alone. Otherwise a row that sat at
    // -10 and was pushed to 2990 moves the bar by 3000 and stays where it was in the view.
    if (row >= 0) {
      const int now = m_list->visualRect(m_model->index(row)).top();
      m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->value() + now - topOffset);
    }
  }
  // Still at the oldest loaded message (a short page, or the view could not
  // move): the next page follows without another scroll.
  QTimer::singleShot(0, this, [self = QPointer<ThreadMessageList>(this)] {
    if (self) self->maybeLoadMore();
  });
  scheduleOverlays();
}

void ThreadMessageList::setRows(std::vector<Message> newestFirst, std::optional<QString> highlighted, bool live) {
  std::reverse(newestFirst.begin(), newestFirst.end());
  // Goes before setRecords(), since a change of the model may make the list measure rows at once,
  // and cached layouts of the old records must not answer.
  m_delegate->setInputs(&m_config, std::move(highlighted), live,
                        accounts::nowOn(*m_container.read(accounts::clockProvider)));
  m_model->setRecords(std::move(newestFirst));
  // Rows whose neighbours changed are measured again.
  m_list->doItemsLayout();
  m_list->viewport()->update();
}

void ThreadMessageList::showCard(const QString& shownState, const QString& title, const QString& body) {
  m_shown = shownState;
  auto* card = new ui::EmptyStateCard(title, body);
  placeBody(card);
}

void ThreadMessageList::showSpinner(const QString& shownState) {
  m_shown = shownState;
  placeBody(new ui::PavSpinner);
}

// The list is one lasting widget that is hidden and shown again, whereas a card or a spinner is
// made for one showing and deleted when the next body comes.
void ThreadMessageList::placeBody(QWidget* body) {
  if (body == m_list) {
    if (m_card) {
      m_card->deleteLater();
      m_card = nullptr;
    }
    if (m_list->parentWidget() != m_bodySlot) m_bodySlot->layout()->addWidget(m_list);
    m_list->show();
    return;
  }
  if (m_card) m_card->deleteLater();
  m_card = body;
  m_list->hide();
  m_bodySlot->layout()->addWidget(body);
  body->show();
}

bool ThreadMessageList::atBottom() const {
  const QScrollBar* bar = m_list->verticalScrollBar();
  // Within 4 px of the end counts as the bottom: with a maximum of 1000, 996 does and 995 does
  // not.
  return bar->value() >= bar->maximum() - 4;
}

void ThreadMessageList::maybeLoadMore() {
  // A request under way blocks another, so the many scroll events near the top add one page and
  // not several.
  if (m_viewing || !m_hasMore || m_fetchingMore || m_model->rowCount() == 0) return;
  const QModelIndex top = m_list->indexAt(QPoint(m_list->viewport()->width() / 2, 1));
  // A bar at 0 qualifies by itself, which covers a list too short to scroll. Otherwise the top
  // visible row must be the first.
  if (m_list->verticalScrollBar()->value() > 0 && (!top.isValid() || top.row() != 0)) return;
  // The oldest loaded message is in view: the live query grows by a page.
  m_fetchingMore = true;
  m_moreSpinner->show();
  m_limit += kPageSize;
  const MessageRepository messages = m_container.read(messageRepositoryProvider);
  const auto query = messages.threadQuery(m_state.thread());
  QPointer<ThreadMessageList> self(this);
  // The larger query starts from the newest message again, so its snapshot includes the old rows
  // and replaces m_liveMessages instead of being added to it.
  m_live = query.limit(m_limit).snapshots().listen(
      [self](const platform::docdb::TypedQuerySnapshot<Message>& snapshot) {
        if (!self) return;
        self->m_liveMessages = snapshot.records();
        self->m_hasMore = int(self->m_liveMessages.size()) >= self->m_limit;
        self->m_fetchingMore = false;
        self->showLive();
      },
      [self](std::exception_ptr) {
        if (!self) return;
        self->m_fetchingMore = false;
        self->m_liveError = QStringLiteral("The next messages didn't load.");
        self->showLive();
      });
}

// Oldest first and without blocked senders. The records stay in the model while a card or a
// spinner covers the list.
std::vector<Message> ThreadMessageList::shownMessages() const { return m_model->records(); }

double ThreadMessageList::highlightStrength() const { return m_delegate->highlightStrength(); }

int ThreadMessageList::highlightedRow() const { return m_viewing ? m_model->rowOfKey(*m_viewing) : -1; }

// Empty while the list is visible, and also for a spinner, which the cast turns into null.
QString ThreadMessageList::cardTitle() const {
  const auto* card = dynamic_cast<const ui::EmptyStateCard*>(m_card);
  return card && !m_list->isVisible() ? card->title()->text() : QString();
}

QString ThreadMessageList::cardBody() const {
  const auto* card = dynamic_cast<const ui::EmptyStateCard*>(m_card);
  return card && !m_list->isVisible() ? card->body()->text() : QString();
}

QWidget* ThreadMessageList::openMenuAt(int row, QPoint globalPosition) {
  if (row < 0 || row >= m_model->rowCount()) return nullptr;
  // Copied, as the reply callback may run after the model's rows have been replaced.
  const Message message = m_model->record(row);
  return showMessageMenu(
      this, m_config, message, [this, message] { m_state.setReplyTo(message); }, globalPosition);
}

RowHit ThreadMessageList::hitAt(int row, QPoint viewportPosition) const {
  if (row < 0 || row >= m_model->rowCount()) return {};
  const QModelIndex index = m_model->index(row);
  // From viewport to row coordinates: with the row's corner at (0, 120) and an inset of 16, the
  // point (40, 130) becomes (24, 10).
  const QPointF local = QPointF(viewportPosition) - m_delegate->contentOrigin(m_list->visualRect(index));
  const RowHit hit = m_delegate->layoutAt(index)->hitAt(local);
  // A name or an avatar opens someone only where the thread opens people.
  if (hit.kind == RowHit::Kind::sender && !m_config.onOpenMember) return {};
  return hit;
}

void ThreadMessageList::clickAt(int row, QPoint viewportPosition) {
  const RowHit hit = hitAt(row, viewportPosition);
  if (hit.kind == RowHit::Kind::none) return;
  // A copy, so the message stays valid even if the action leads to new rows in the model.
  const Message message = m_model->record(row);
  switch (hit.kind) {
    case RowHit::Kind::sender:
      if (m_config.onOpenMember) m_config.onOpenMember(message.senderUid);
      return;
    case RowHit::Kind::replyQuote:
      if (message.replyToMessageId) m_state.viewMessage(*message.replyToMessageId);
      return;
    case RowHit::Kind::link:
    case RowHit::Kind::preview: openMessageLink(this, hit.value); return;
    case RowHit::Kind::mention: {
      // A later candidate with the same name wins.
      std::optional<QString> uid;
      // The hit carries the name as text, so the uid is looked up here. A name no candidate bears
      // does nothing.
      for (const MentionCandidate& candidate : m_config.mentionCandidates)
        if (candidate.displayName == hit.value) uid = candidate.uid;
      if (uid && m_config.onOpenMember) m_config.onOpenMember(*uid);
      return;
    }
    case RowHit::Kind::reaction: {
      auto actions = m_container.read(messageActionsProvider(m_state.thread()).notifier());
      platform::async::spawn(actions->toggleReaction(message, hit.value), QStringLiteral("react"));
      return;
    }
    case RowHit::Kind::seenBy:
      showSeenBySheet(this, seenReaders(m_config.readers, message.createdAt), m_config.readers);
      return;
    case RowHit::Kind::none: return;
  }
}

// Returning true keeps an event from the list. The other events are handled here and then still
// reach it.
bool ThreadMessageList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_list->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        m_pressAt = mouse->position().toPoint();
        m_menuOpenedByPress = false;
        m_longPress.start();
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      // A shift of (4, 4) still counts as holding still, while (5, 4) is a drag and ends the long
      // press.
      if (m_longPress.isActive() && (at - m_pressAt).manhattanLength() > 8) m_longPress.stop();
      // What a click would open shows the pointing hand.
      const QModelIndex index = m_list->indexAt(at);
      const RowHit hit = index.isValid() ? hitAt(index.row(), at) : RowHit{};
      m_list->viewport()->setCursor(hit.kind != RowHit::Kind::none ? Qt::PointingHandCursor : Qt::ArrowCursor);
      const int avatar = hit.kind == RowHit::Kind::sender && hit.value == QLatin1String("avatar") ? index.row() : -1;
      // Repaints when the hovered row changes, not at each step of the pointer.
      if (avatar != m_delegate->hoveredAvatar()) {
        m_delegate->setHoveredAvatar(avatar);
        m_list->viewport()->update();
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
      if (mouse->button() == Qt::RightButton) {
        if (index.isValid()) openMenuAt(index.row(), mouse->globalPosition().toPoint());
        return true;
      }
      if (mouse->button() == Qt::LeftButton) {
        // A long press has already opened the menu, so its release neither clicks nor reaches the
        // list.
        const bool wasHeld = m_menuOpenedByPress;
        m_longPress.stop();
        if (!wasHeld && index.isValid()) clickAt(index.row(), mouse->position().toPoint());
        return wasHeld;
      }
      break;
    }
    // Qt sends the second press of a double click as this event in place of a press, so it starts
    // no long-press timer.
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      m_longPress.stop();
      const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
      if (index.isValid()) openMenuAt(index.row(), mouse->globalPosition().toPoint());
      return true;
    }
    // No move event follows once the pointer is outside, so the avatar's highlight has to be
    // cleared here.
    case QEvent::Leave:
      if (m_delegate->hoveredAvatar() >= 0) {
        m_delegate->setHoveredAvatar(-1);
        m_list->viewport()->update();
      }
      break;
    case QEvent::Resize:
      // The list measures rows again only when its height changes; a width
      // change alone (a scroll bar coming or going) re-wraps what is painted.
      if (const auto* resize = static_cast<QResizeEvent*>(event); resize->size().width() != resize->oldSize().width())
        QTimer::singleShot(0, this, [self = QPointer<ThreadMessageList>(this)] {
          if (!self) return;
          // The filter sees the resize before the list does, hence the delay. The bottom is
          // checked before the rows are wrapped anew, because their new heights move the end of
          // the range.
          const bool wasAtBottom = self->atBottom();
          self->m_list->doItemsLayout();
          if (wasAtBottom) self->m_list->scrollToBottom();
          self->scheduleOverlays();
        });
      scheduleOverlays();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void ThreadMessageList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scheduleOverlays();
}

void ThreadMessageList::scheduleOverlays() { m_overlayTimer.start(); }

void ThreadMessageList::updateOverlays() {
  // Gathers the widgets wanted now, by message id. What m_overlays holds beyond these at the end
  // is deleted, which is everything when the list is hidden.
  std::map<QString, QPointer<QWidget>> kept;
  if (m_list->isVisible() && m_model->rowCount() > 0) {
    const QModelIndex first = m_list->indexAt(QPoint(m_list->viewport()->width() / 2, 0));
    const int from = first.isValid() ? first.row() : 0;
    const int height = m_list->viewport()->height();
    for (int row = from; row < m_model->rowCount(); ++row) {
      const QModelIndex index = m_model->index(row);
      const QRect rect = m_list->visualRect(index);
      // Rows follow one another downwards, so the first that starts below the view ends the
      // search.
      if (rect.top() > height) break;
      const Message& message = m_model->record(row);
      if (message.attachments.isEmpty() && !message.lineupCard) continue;
      const auto layout = m_delegate->layoutAt(index);
      // Attachments win when a message has both. The layout may give neither box, as for a lineup
      // card outside a team thread, and the row then gets no widget.
      const std::optional<QRectF> box = layout->attachmentsRect() ? layout->attachmentsRect() : layout->lineupRect();
      if (!box) continue;
      const QString key = message.id.value_or(QString());
      // Found again by id, so a scroll moves the widget and keeps its state instead of building it
      // anew.
      QPointer<QWidget> widget = m_overlays.count(key) ? m_overlays[key] : nullptr;
      if (layout->attachmentsRect()) {
        // The tiles follow the message's stored attachments in place.
        if (auto* strip = qobject_cast<MessageAttachmentsStrip*>(widget.data())) {
          strip->setAttachments(message.attachments);
        } else {
          widget = new MessageAttachmentsStrip(message.attachments, layout->mine(), m_list->viewport());
        }
      } else if (!widget) {
        widget = new schedule::LineupChatCard(m_state.thread().id, *message.lineupCard, m_list->viewport());
      }
      // The widgets are children of the viewport, so the row's box is shifted by the same origin
      // that painting uses.
      widget->setGeometry(box->translated(m_delegate->contentOrigin(rect)).toRect());
      widget->show();
      kept[key] = widget;
    }
  }
  for (auto& [key, widget] : m_overlays)
    if (widget && !kept.count(key)) widget->deleteLater();
  m_overlays = std::move(kept);
}

}  // namespace qv::chat
