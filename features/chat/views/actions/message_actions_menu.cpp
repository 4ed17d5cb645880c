/*
 * Builds a message's menu from its plan, runs the entry the user picks, and can show the whole as
 * a pop-up. Reaction buttons carry their own lambdas, while action rows all go through act. Both
 * paths keep one order: copy the message, thread and owner out of the members, call m_close, stop
 * if the owner is gone, then act. The copies come first because closing the pop-up also deletes
 * it, with the menu inside. Writes and sheets run as spawned tasks, so the click handler does not
 * wait for them.
 */
#include "features/chat/views/actions/message_actions_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "features/chat/state/message_actions.h"
#include "features/chat/views/actions/message_action_flows.h"
#include "features/chat/views/actions/message_action_row.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::chat {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

struct Entry {
  const char* icon;
  const char* label;
  bool destructive = false;
  bool outlined = false;
};

// Gives the icon and label of an action. Pin and Unpin share one icon and differ in the outline.
// The return after the switch answers for a value that matches no case; a new action needs its own
// case here, or its row has neither icon nor label.
Entry entryOf(MessageMenuAction action) {
  switch (action) {
    case MessageMenuAction::reply: return {"reply", "Reply"};
    case MessageMenuAction::copy: return {"content_copy", "Copy"};
    case MessageMenuAction::pin: return {"push_pin", "Pin", false, true};
    case MessageMenuAction::unpin: return {"push_pin", "Unpin"};
    case MessageMenuAction::edit: return {"edit", "Edit"};
    case MessageMenuAction::remove: return {"delete", "Delete", true};
    case MessageMenuAction::report: return {"flag", "Report"};
  }
  return {"", ""};
}

// An emoji in a small round button.
class ReactionButton : public ui::Pressable {
 public:
  ReactionButton(QString emoji, double side, double pointSize, std::function<void()> action)
      : m_emoji(std::move(emoji)), m_side(side), m_pointSize(pointSize) {
    setAction(std::move(action));
    setAccessibleName(m_emoji);
    setFixedSize(int(side), int(side));
    setCursor(Qt::PointingHandCursor);
  }
  const QString& emoji() const { return m_emoji; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.38);
    if (isHovered()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ui::withOpacity(core::themeOf(this).scheme.onSurface, 0.08));
      painter.drawEllipse(QRectF(rect()));
    }
    QFont font = painter.font();
    // The given size is scaled before it becomes a font size: 18 in the compact menu gives 13.5
    // points, 24 gives 18.
    font.setPointSizeF(m_pointSize * 0.75);
    painter.setFont(font);
    painter.setPen(core::themeOf(this).scheme.onSurface);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_emoji);
  }
  bool event(QEvent* event) override {
    // The hover circle is drawn by paintEvent, so entering and leaving must ask for a repaint.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) update();
    return ui::Pressable::event(event);
  }

 private:
  QString m_emoji;
  double m_side;
  double m_pointSize;
};

// The pop-up holding the compact menu.
class MenuPopup : public QWidget {
 public:
  explicit MenuPopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing the pop-up deletes it together with its child menu; nobody else has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("message_menu"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const core::AppTheme& theme = core::themeOf(this);
    painter.setPen(QPen(theme.pav.rule, 1));
    painter.setBrush(theme.scheme.surfaceContainerHigh);
    // The half pixel inset centres the 1 pixel pen inside the widget, so the border is not clipped
    // at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
};

}  // namespace

MessageActionsMenu::MessageActionsMenu(QWidget* flowOwner, ThreadViewConfig config, Message message,
                                       std::function<void()> reply, std::function<void()> close, bool compact,
                                       QWidget* parent)
    : QWidget(parent),
      m_flowOwner(flowOwner),
      m_config(std::move(config)),
      m_message(std::move(message)),
      m_reply(std::move(reply)),
      m_close(std::move(close)) {
  // The plan is worked out once, from the message and rights as they were on opening. An open menu
  // does not follow later changes.
  const MessageMenuPlan plan = messageMenuPlan(m_message, m_config.uid, m_config.canPin, m_config.canDeleteOthers);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, compact ? 8 : 14, 0, 6);
  column->setSpacing(0);

  auto* reactions = new QHBoxLayout;
  reactions->setContentsMargins(compact ? 8 : 14, 0, compact ? 8 : 14, compact ? 8 : 14);
  reactions->setSpacing(compact ? 4 : 8);
  const double side = compact ? 22 : 28;
  const double pointSize = compact ? 18 : 24;
  for (const QString& emoji : quickReactions()) {
    auto* button = new ReactionButton(emoji, side, pointSize, [this, emoji] {
      const Message message = m_message;
      const MessageThread thread = m_config.thread;
      QPointer<QWidget> owner = m_flowOwner;
      m_close();
      // The owner can be destroyed while the menu closes; its container can then no longer be
      // looked up, so the reaction is dropped.
      if (!owner) return;
      auto actions = platform::state::containerOf(owner).read(messageActionsProvider(thread).notifier());
      async::spawn(actions->toggleReaction(message, emoji), QStringLiteral("react"));
    });
    button->setEnabled(plan.reactionsEnabled);
    reactions->addWidget(button);
    m_reactions << button;
  }
  auto* more = new ui::PavIconButton(
      QStringLiteral("add_circle_outline"),
      [this] {
        const Message message = m_message;
        const MessageThread thread = m_config.thread;
        QPointer<QWidget> owner = m_flowOwner;
        m_close();
        if (!owner) return;
        async::spawn(MessageActionFlows::moreEmoji(platform::state::FlowAnchor(owner), thread, message),
                     QStringLiteral("more emoji"));
      },
      {.size = side,
       .tier = ui::PavPillTier::outlined,
       .iconSize = side * 0.7,
       .tooltip = QStringLiteral("More emoji")});
  more->setEnabled(plan.reactionsEnabled);
  reactions->addWidget(more);
  reactions->addStretch(1);
  // "More emoji" goes in after the quick reactions, so it is the last of reactionButtons().
  m_reactions << more;
  column->addLayout(reactions);
  column->addWidget(new ui::PavHairline);

  for (MessageMenuAction action : plan.actions) {
    const Entry entry = entryOf(action);
    // The row is made without a parent and gets one when the column takes it in, so the menu owns
    // it and m_rows only refers to it.
    auto* row = new MessageActionRow(
        {QString::fromLatin1(entry.icon), entry.outlined}, QString::fromLatin1(entry.label),
        [this, action] { act(action); }, entry.destructive, compact);
    m_rows << row;
    column->addWidget(row);
  }
}

QStringList MessageActionsMenu::actionLabels() const {
  QStringList labels;
  for (const MessageActionRow* row : m_rows) labels << row->label();
  return labels;
}

// Finds a row by its exact label, or gives null when the plan left that action out.
MessageActionRow* MessageActionsMenu::actionRow(const QString& label) const {
  for (MessageActionRow* row : m_rows)
    if (row->label() == label) return row;
  return nullptr;
}

void MessageActionsMenu::act(MessageMenuAction action) {
  // Everything the action needs is taken before the menu closes.
  const Message message = m_message;
  const MessageThread thread = m_config.thread;
  // Without a signed-in user there is no uid to compare, and the message counts as someone else's.
  const bool mine = m_config.uid && *m_config.uid == message.senderUid;
  const std::function<void()> reply = m_reply;
  QPointer<QWidget> owner = m_flowOwner;
  m_close();
  if (!owner) return;
  platform::state::Container& container = platform::state::containerOf(owner);
  switch (action) {
    case MessageMenuAction::reply:
      // The reply callback may be empty, and calling an empty std::function throws.
      if (reply) reply();
      return;
    case MessageMenuAction::copy: QGuiApplication::clipboard()->setText(message.text); return;
    case MessageMenuAction::pin:
    // Both entries ask for the opposite of the state the menu was opened with: for a message with
    // pinned false, setPinned gets true. A message without an id has nothing to address and is
    // left alone.
    case MessageMenuAction::unpin: {
      if (!message.id) return;
      auto actions = container.read(messageActionsProvider(thread).notifier());
      // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
      // its parameters in its own frame, while captures would die with the temporary lambda at the
      // end of this statement.
      async::spawn(
          [](std::shared_ptr<MessageActions> controller, QString id, bool pinned) -> async::Task<> {
            async::Task<bool> pinning = controller->setPinned(id, pinned);
            co_await pinning;
          }(actions, *message.id, !message.pinned),
          QStringLiteral("pin message"));
      return;
    }
    case MessageMenuAction::edit:
      async::spawn(MessageActionFlows::edit(platform::state::FlowAnchor(owner), thread, message),
                   QStringLiteral("edit message"));
      return;
    case MessageMenuAction::remove:
      async::spawn(MessageActionFlows::remove(platform::state::FlowAnchor(owner), thread, message, mine),
                   QStringLiteral("delete message"));
      return;
    case MessageMenuAction::report:
      async::spawn(MessageActionFlows::report(platform::state::FlowAnchor(owner), thread, message),
                   QStringLiteral("report message"));
      return;
  }
}

QWidget* showMessageMenu(QWidget* context, const ThreadViewConfig& config, const Message& message,
                         std::function<void()> reply, QPoint globalPosition) {
  if (!message.id) return nullptr;
  auto* popup = new MenuPopup(context);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(0, 0, 0, 0);
  // The menu's close callback needs the pop-up, which may already have been closed by a click
  // outside. The guarded pointer turns that second close into nothing.
  QPointer<QWidget> closing = popup;
  auto* menu = new MessageActionsMenu(
      context, config, message, std::move(reply),
      [closing] {
        if (closing) closing->close();
      },
      true);
  layout->addWidget(menu);
  // A menu that would like 180 pixels gets 220, and one that would like 300 gets 260.
  const int width = std::clamp(menu->sizeHint().width(), 220, 260);
  popup->resize(width, popup->sizeHint().height());
  // Kept on the screen the pointer is on.
  QRect shown(globalPosition, popup->size());
  // There is no screen when the point lies outside them all; the pop-up then stays where it was
  // asked for.
  if (const QScreen* screen = QGuiApplication::screenAt(globalPosition)) {
    const QRect area = screen->availableGeometry();
    // Right and bottom are corrected before left and top, so a pop-up larger than the area keeps
    // its top left corner visible. With an area ending at x 1919, a pop-up 220 wide at 1800 would
    // end at 2019 and is moved to start at 1700.
    if (shown.right() > area.right()) shown.moveRight(area.right());
    if (shown.bottom() > area.bottom()) shown.moveBottom(area.bottom());
    if (shown.left() < area.left()) shown.moveLeft(area.left());
    if (shown.top() < area.top()) shown.moveTop(area.top());
  }
  popup->move(shown.topLeft());
  popup->show();
  return popup;
}

}  // namespace qv::chat
