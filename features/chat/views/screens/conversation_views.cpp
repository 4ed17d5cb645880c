/*
 * Builds the widgets that list a user's conversations and the rows for picking people to message.
 * Free functions derive the title, the other participant and the unread flag from a Conversation,
 * and ConversationTile calls them while it is constructed, so a tile is a snapshot.
 * ConversationList keeps no tiles up to date: render() empties its column and fills it again from
 * the watched value, handing each tile a callback that routes to the chat. ParticipantPickerRow
 * sorts a press into tap or select with a timer and two flags, which depend on press, hold and
 * release coming in that order.
 */
#include "features/chat/views/screens/conversation_views.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/transparent_scroll_area.h"

#include "core/formatting/date_format.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/chat/state/conversation_providers.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::chat {

namespace ui = core::ui;
using core::AppTheme;

// Returns a copy of the first participant whose uid differs, so in a group it is simply whoever is
// stored first. With nobody else in the conversation the result is empty, and callers must check
// for that.
std::optional<ConversationParticipant> otherParticipant(const Conversation& conversation, const QString& uid) {
  for (const ConversationParticipant& participant : conversation.participants) {
    if (participant.uid != uid) return participant;
  }
  return std::nullopt;
}

QString conversationTitle(const Conversation& conversation, const QString& uid) {
  if (conversation.isGroup) return conversation.groupName.value_or(QStringLiteral("Group chat"));
  const auto other = otherParticipant(conversation, uid);
  // Two misses share this fallback: no other participant at all, and one without a displayName.
  return other && other->displayName ? *other->displayName : QStringLiteral("Unnamed player");
}

bool isConversationUnread(const Conversation& conversation, const QString& uid) {
  const auto seen = conversation.participantsSeen.find(uid);
  return seen != conversation.participantsSeen.end() && !seen->second;
}

ConversationTile::ConversationTile(const Conversation& conversation, const QString& uid, bool large, int padding,
                                   std::function<void()> onTap, QWidget* parent)
    : InkPressable(parent),
      m_unread(isConversationUnread(conversation, uid)),
      m_title(conversationTitle(conversation, uid)),
      m_padding(padding) {
  setObjectName(QStringLiteral("conversation_") + conversation.id.value_or(QString()));
  setCursor(Qt::PointingHandCursor);
  setAction(std::move(onTap));
  // A local copy lets the style lambdas below capture a plain bool instead of the tile.
  const bool unread = m_unread;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(padding, 14, padding, 14);
  row->setSpacing(0);
  const auto other = otherParticipant(conversation, uid);
  auto* avatar = new ui::InitialsAvatar(m_title, {.size = large ? 44.0 : 38.0});
  // A photo is used for one-to-one conversations; a group keeps the avatar made from its title.
  if (!conversation.isGroup && other && other->photoUrl) avatar->setPhotoUrl(*other->photoUrl);
  row->addWidget(avatar);
  row->addSpacing(large ? 18 : 14);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(3);
  auto* top = new QHBoxLayout;
  auto* title = new ui::ThemedText(m_title, [unread](const AppTheme& t) {
    return t.text.titleSmall.withWeight(unread ? 800 : 700).withColor(t.scheme.onSurface);
  });
  title->setObjectName(QStringLiteral("conversation_title"));
  // The stretch gives the title the spare width and so pushes the time to the right edge.
  top->addWidget(title, 1);
  if (conversation.dateOfLastMessage) {
    top->addWidget(new ui::ThemedText(core::formatTimeOfDay(*conversation.dateOfLastMessage),
                                      [](const AppTheme& t) { return t.pav.mono.withColor(t.pav.muted); }));
  }
  lines->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(0);
  // The dot widget reserves a 6 by 6 place, and paintEvent finds it by its object name to paint
  // the circle there. Renaming it here alone would lose the circle. A read tile creates no dot, so
  // its text starts 12 pixels further left.
  if (unread) {
    auto* dot = new QWidget;
    dot->setObjectName(QStringLiteral("unread_dot"));
    dot->setFixedSize(6, 6);
    dot->setAttribute(Qt::WA_StyledBackground);
    bottom->addWidget(dot, 0, Qt::AlignVCenter);
    bottom->addSpacing(6);
  }
  bottom->addWidget(new ui::ThemedText(conversation.lastMessage.value_or(QStringLiteral("No messages yet")),
                                       [unread](const AppTheme& t) {
                                         return t.text.bodySmall.withColor(unread ? t.scheme.onSurface : t.pav.muted);
                                       }),
                    1);
  lines->addLayout(bottom);
  row->addLayout(lines, 1);
  // These spacings and the right margin keep the text clear of the chevron box in paintEvent. In a
  // tile 600 wide with a padding of 20, the box spans 560 to 580 and the text ends at 552.
  row->addSpacing(8);
  row->addSpacing(20);  // the chevron, painted
}

// The base class paints first, so the rule, chevron and dot lie over whatever it draws.
void ConversationTile::paintEvent(QPaintEvent* event) {
  InkPressable::paintEvent(event);
  const AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The rule runs along the top edge, which is why the list adds one more below its last tile.
  painter.fillRect(QRectF(m_padding, 0, width() - 2 * m_padding, 1), t.pav.rule);
  core::paintIcon(painter, QRectF(width() - m_padding - 20, (height() - 20) / 2.0, 20, 20),
                  QStringLiteral("chevron_right"), t.pav.muted, 20);
  // The lookup gives null for a read tile. mapTo turns the dot's corner into tile coordinates, so
  // the circle follows the layout after a resize.
  if (QWidget* dot = findChild<QWidget*>(QStringLiteral("unread_dot"))) {
    const QRectF box = QRectF(dot->mapTo(this, QPoint(0, 0)), QSizeF(6, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.scheme.primary);
    painter.drawEllipse(box);
  }
}

ConversationList::ConversationList(QString uid, bool wide, QWidget* parent)
    : ConsumerWidget(parent), m_uid(std::move(uid)), m_wide(wide) {
  setObjectName(QStringLiteral("conversation_list"));
  // The layout must exist before the first render(), which uses layout() without a null check.
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
}

// Settles on one state in the order error, loading, empty, conversations, and records it in
// m_shown for shownState(). An error wins even when a value is present too.
void ConversationList::render() {
  QLayout* column = layout();
  core::ui::clearLayout(column);
  const auto value = watch(myConversationsProvider(m_uid));
  // The buttons and tiles hold callbacks that run long after this call. The QPointer turns null
  // when the list is destroyed, and a late tap then does nothing.
  QPointer<ConversationList> self(this);
  const auto openNew = [self] {
    if (platform::router::Router* router = self ? teams::pageRouter(self) : nullptr)
      router->pushNamed(QStringLiteral("newConversation"));
  };
  if (value.hasError()) {
    m_shown = QStringLiteral("error");
    column->addWidget(new ui::EmptyStateCard(QStringLiteral("Your messages didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  // A null pointer means there is no value yet, while an empty vector is a real answer with its
  // own card.
  const std::vector<Conversation>* conversations = value.value();
  if (!conversations) {
    m_shown = QStringLiteral("loading");
    column->addWidget(new ui::PavSpinner);
    return;
  }
  if (conversations->empty()) {
    m_shown = QStringLiteral("empty");
    auto* start = new ui::PavButton(QStringLiteral("New conversation"), openNew,
                                    {.key = QStringLiteral("start_conversation"),
                                     .icon = QStringLiteral("add_comment"),
                                     .tier = ui::PavPillTier::inverse,
                                     .height = 50});
    column->addWidget(new ui::EmptyStateCard(QStringLiteral("No conversations yet."),
                                             QStringLiteral("Start one with a teammate - DMs work across every team "
                                                            "you share."),
                                             {.actions = {start}}));
    return;
  }
  m_shown = QStringLiteral("conversations");
  auto* inner = new QWidget;
  // QWIDGETSIZE_MAX is Qt's way of saying no limit, so a narrow list fills the width.
  inner->setMaximumWidth(m_wide ? 720 : QWIDGETSIZE_MAX);
  auto* tiles = new QVBoxLayout(inner);
  tiles->setContentsMargins(0, m_wide ? 20 : 4, 0, 32);
  tiles->setSpacing(0);
  const int padding = m_wide ? 32 : 20;
  for (const Conversation& conversation : *conversations) {
    // The closure needs its own copy of the id, because the value this loop reads from goes away
    // when render() returns. A conversation without an id still gets a tile, but tapping it does
    // nothing.
    const std::optional<QString> id = conversation.id;
    tiles->addWidget(new ConversationTile(conversation, m_uid, m_wide, padding, [self, id] {
      if (!id || !self) return;
      if (platform::router::Router* router = teams::pageRouter(self))
        router->pushNamed(QStringLiteral("dmChat"), {{QStringLiteral("conversationId"), *id}});
    }));
  }
  // A rule under the last tile, inset like the tiles' own.
  auto* rule = new QWidget;
  auto* ruleRow = new QHBoxLayout(rule);
  ruleRow->setContentsMargins(padding, 0, padding, 0);
  ruleRow->addWidget(new ui::PavHairline);
  tiles->addWidget(rule);
  // Takes up the spare height, so a short list stays at the top.
  tiles->addStretch(1);
  auto* holder = new QWidget;
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(0, 0, 0, 0);
  // The inner widget has the sole stretch factor and grows first. Once it stops at 720, the two
  // side spacers share the rest: in a holder 1000 wide, 140 on each side.
  centre->addStretch(0);
  centre->addWidget(inner, 1);
  centre->addStretch(0);
  column->addWidget(ui::makeVerticalScrollArea(holder));
}

ParticipantPickerRow::ParticipantPickerRow(const MessageablePerson& person, bool selected, std::function<void()> onTap,
                                           std::function<void()> onSelect, QWidget* parent)
    : InkPressable(parent), m_selected(selected), m_onTap(std::move(onTap)), m_onSelect(std::move(onSelect)) {
  setObjectName(QStringLiteral("person_") + person.uid);
  setCursor(Qt::PointingHandCursor);
  // Every activation by the base class goes through pressed(), which picks the callback from the
  // flags set by the mouse handlers.
  setAction([this] { pressed(); });
  m_longPress.setSingleShot(true);
  m_longPress.setInterval(kLongPressMs);
  connect(&m_longPress, &QTimer::timeout, this, [this] {
    // Set before the callback runs, so that the release ending this hold finds the flag and
    // pressed() does nothing. Without it one hold would select the person and then count as a tap
    // too.
    m_heldToSelect = true;
    if (m_onSelect) m_onSelect();
  });
  const QString name = person.displayName.value_or(QStringLiteral("Unnamed player"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 14, 0, 14);
  row->setSpacing(14);
  row->addWidget(new ui::InitialsAvatar(name, {.size = 38}));
  auto* lines = new QVBoxLayout;
  lines->setSpacing(3);
  lines->addWidget(new ui::ThemedText(name, [](const AppTheme& t) { return t.text.titleSmall; }));
  lines->addWidget(new ui::ThemedText(person.teamNames.join(QStringLiteral(" · ")), [](const AppTheme& t) {
    core::TextStyle style = t.pav.monoLabel.withColor(t.pav.muted);
    style.letterSpacing = 0.1 * style.size;
    return style;
  }));
  row->addLayout(lines, 1);
  row->addSpacing(22);  // the check, painted
}

void ParticipantPickerRow::paintEvent(QPaintEvent* event) {
  InkPressable::paintEvent(event);
  const AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, width(), 1), t.pav.rule);
  // The same 22 pixel square as circleRect(), except that circleRect() rounds its top down: in a
  // row 67 high the icon starts at 22.5 and the rectangle at 22. Change both together.
  core::paintIcon(painter, QRectF(width() - 22, (height() - 22) / 2.0, 22, 22),
                  m_selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                  m_selected ? t.scheme.primary : t.pav.muted, 22);
}

QRect ParticipantPickerRow::circleRect() const { return QRect(width() - 22, (height() - 22) / 2, 22, 22); }

// A tap on the circle, a long press or a right click puts the person into
// the group selection; a tap elsewhere (or the keyboard) is the row's tap.
void ParticipantPickerRow::pressed() {
  // The timer has already called m_onSelect for this press.
  if (m_heldToSelect) return;
  // The flag tells where the press began, so sliding onto the circle before letting go is still a
  // tap on the row.
  if (m_pressOnCircle) {
    if (m_onSelect) m_onSelect();
    return;
  }
  if (m_onTap) m_onTap();
}

// Both flags describe a single press and are reset here for any button. They are set before the
// base handler runs, and a button other than the left starts no hold.
void ParticipantPickerRow::mousePressEvent(QMouseEvent* event) {
  m_heldToSelect = false;
  m_pressOnCircle = false;
  if (event->button() == Qt::LeftButton) {
    // Kept so that mouseMoveEvent can measure the drift from here. In a row 400 wide the circle
    // begins at 378, so a press level with it counts from x = 366.
    m_pressAt = event->position().toPoint();
    // The circle takes a finger's width around it.
    m_pressOnCircle = circleRect().adjusted(-12, -12, 12, 12).contains(m_pressAt);
    m_longPress.start();
  }
  InkPressable::mousePressEvent(event);
}

void ParticipantPickerRow::mouseMoveEvent(QMouseEvent* event) {
  // More than 8 pixels of drift, counted as horizontal plus vertical, ends the hold: 5 across and
  // 4 down make 9 and stop the timer, while exactly 8 does not. The timer starts again at the next
  // left press.
  if ((event->position().toPoint() - m_pressAt).manhattanLength() > 8) m_longPress.stop();
  InkPressable::mouseMoveEvent(event);
}

// The timer stops first, so a short press cannot turn into a hold after it has ended. The circle
// flag is cleared after the base handler, because pressed() may run inside it and still needs the
// flag; clearing it lets a later key press count as a tap on the row.
void ParticipantPickerRow::mouseReleaseEvent(QMouseEvent* event) {
  m_longPress.stop();
  InkPressable::mouseReleaseEvent(event);
  m_pressOnCircle = false;
}

// Selects directly, without pressed() or its flags, so the keyboard's menu key works as well.
// Accepting the event keeps it from going on to the parent widget.
void ParticipantPickerRow::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (m_onSelect) m_onSelect();
}

}  // namespace qv::chat
