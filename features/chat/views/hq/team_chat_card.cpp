/*
 * Previews a team's newest chat messages on a clickable card that leads to the full chat. The
 * first show starts a live query, whose snapshots and errors set the messages and the state string
 * and then call rebuild, which refills the body between the fixed heading and button. Each message
 * becomes a row that measures and paints itself, with the colour, initial and text taken from the
 * free functions at the top. A click on the card and its button both end in openChat.
 */
#include "features/chat/views/hq/team_chat_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/docdb/typed.h"
#include "platform/router/router.h"
#include "platform/state/consumer_widget.h"

namespace qv::chat {

namespace ui = core::ui;

namespace {

constexpr double kSquare = 28;
constexpr double kSquareRadius = 9;
constexpr double kGap = 10;

// Falls back to the plain text colour when the theme leaves the variant colour unset, as an
// invalid QColor would not give the muted text a usable colour.
QColor variantColor(const core::AppTheme& t) {
  return t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
}

core::TextStyle nameStyle(const core::AppTheme& t) { return t.text.titleSmall.withColor(t.scheme.onSurface); }
core::TextStyle bodyStyle(const core::AppTheme& t) { return t.text.bodySmall.withColor(variantColor(t)); }

}  // namespace

QColor chatPreviewColor(const QString& senderUid) {
  const qint64 hash = ui::stableNameHash(senderUid);
  // A negative hash would leave a negative remainder and so a huge index, hence the absolute value
  // first: -7 becomes 7, and 7 % 4 picks entry 3, the last.
  return QColor::fromRgba(kChatPreviewPalette[size_t(std::llabs(hash) % qint64(kChatPreviewPalette.size()))]);
}

QString chatPreviewInitial(const QString& senderName) {
  const QString trimmed = senderName.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : ui::firstGrapheme(trimmed).toUpper();
}

QString chatPreviewText(const Message& message) {
  // The order of the checks decides what wins: a message with text and three attachments shows its
  // text, and a lineup is named just when there is neither text nor an attachment.
  if (!message.text.isEmpty()) return message.text;
  if (message.attachments.size() > 1) return QStringLiteral("%1 attachments").arg(message.attachments.size());
  if (message.attachments.size() == 1) {
    const MessageAttachment& attachment = message.attachments.front();
    switch (attachment.type) {
      case AttachmentType::image: return QStringLiteral("Photo");
      case AttachmentType::video: return QStringLiteral("Video");
      case AttachmentType::file: return attachment.fileName.value_or(QStringLiteral("File"));
    }
  }
  if (message.lineupCard) return QStringLiteral("Lineup");
  return {};
}

TeamChatPreviewRow::TeamChatPreviewRow(Message message, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_message(std::move(message)) {
  setObjectName(QStringLiteral("team_chat_preview"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// 280 is just a nominal width to give the hint a matching height; the real height comes from
// heightForWidth at the width the layout hands out.
QSize TeamChatPreviewRow::sizeHint() const { return {280, heightForWidth(280)}; }

int TeamChatPreviewRow::heightForWidth(int width) const {
  const core::AppTheme& t = core::themeOf(this);
  // A width of 280 leaves 280 - 28 - 10 = 242 for the text. The floor of 1 keeps the measuring
  // width positive in a very narrow row.
  const double textWidth = std::max(1.0, width - kSquare - kGap);
  const double name = nameStyle(t).lineHeight();
  const QString text = chatPreviewText(m_message);
  // A message with nothing to say still takes one body line, so its row is as tall as one with a
  // single line of text.
  const double body = text.isEmpty() ? bodyStyle(t).lineHeight()
                                     : ui::measureText(bodyStyle(t), text, textWidth, {.maxLines = 2}).height();
  // Rounds up so that the last line is not cut by a fraction of a pixel, and does not go below the
  // 28 pixels of the square.
  return int(std::ceil(std::max(kSquare, name + body)));
}

void TeamChatPreviewRow::paintEvent(QPaintEvent*) {
  const core::AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF square(0, 0, kSquare, kSquare);
  QPainterPath path;
  path.addRoundedRect(square, kSquareRadius, kSquareRadius);
  painter.fillPath(path, chatPreviewColor(m_message.senderUid));
  ui::paintText(painter, square, t.text.labelLarge.withColor(Qt::white), chatPreviewInitial(m_message.senderName),
                {.alignment = Qt::AlignCenter});
  const double left = kSquare + kGap;
  // Must match the text width in heightForWidth; otherwise the text could wrap differently from
  // how it was measured and not fit the row.
  const double textWidth = std::max(1.0, width() - left);
  const double nameHeight = nameStyle(t).lineHeight();
  ui::paintText(painter, QRectF(left, 0, textWidth, nameHeight), nameStyle(t), m_message.senderName);
  ui::paintText(painter, QRectF(left, nameHeight, textWidth, height() - nameHeight), bodyStyle(t),
                chatPreviewText(m_message), {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});
}

TeamChatCard::TeamChatCard(QString teamId, QWidget* parent) : ThemeAware<QWidget>(parent), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("team_chat_card"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(0);
  column->addWidget(new ui::ThemedText(QStringLiteral("TEAM CHAT"), [](const core::AppTheme& t) {
    core::TextStyle style = t.pav.monoLabel.withColor(variantColor(t));
    style.letterSpacing = 1.2;
    return style;
  }));
  column->addSpacing(12);
  // A container of its own for the part that changes, so rebuild can clear it without touching the
  // heading or the button.
  m_body = new QWidget;
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  column->addWidget(m_body);
  column->addSpacing(2);
  m_open = new ui::PavButton(
      QStringLiteral("Open chat"), [this] { openChat(); },
      {.key = QStringLiteral("open_team_chat"), .tier = ui::PavPillTier::outlined, .height = 44, .fullWidth = true});
  column->addWidget(m_open);
  rebuild();
}

TeamChatCard::~TeamChatCard() = default;

void TeamChatCard::openChat() {
  // Without a router for this page the click does nothing.
  if (platform::router::Router* router = teams::pageRouter(this))
    router->goNamed(QStringLiteral("chat"), {{QStringLiteral("teamId"), m_teamId}});
}

void TeamChatCard::mousePressEvent(QMouseEvent* event) {
  // The widget that takes the press also gets the release, even if the pointer has left it by
  // then, and the release is what opens the chat.
  if (event->button() == Qt::LeftButton) event->accept();
}

void TeamChatCard::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the card cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openChat();
}

QString TeamChatCard::membersOnlyText() {
  return QStringLiteral(
      "Team chat is only visible to members of the team. League admins don't have permission to read it.");
}

void TeamChatCard::showEvent(QShowEvent* event) {
  ThemeAware<QWidget>::showEvent(event);
  // Qt sends a show event each time the card reappears, so the flag keeps a second query from
  // being started.
  if (m_started) return;
  m_started = true;
  // One live query of the two newest messages for as long as the card lives.
  const MessageRepository messages = platform::state::containerOf(this).read(messageRepositoryProvider);
  // The callbacks hold a guarded pointer, which turns null once the card is deleted, so a late
  // snapshot or error is dropped instead of reaching a dead object.
  QPointer<TeamChatCard> self(this);
  m_stream = messages.threadQuery(MessageThread::ofTeam(m_teamId))
                 .limit(2)
                 .snapshots()
                 .listen(
                     [self](const platform::docdb::TypedQuerySnapshot<Message>& snapshot) {
                       if (!self) return;
                       self->m_messages = snapshot.records();
                       self->m_shown = self->m_messages.empty() ? QStringLiteral("empty") : QStringLiteral("messages");
                       self->rebuild();
                     },
                     [self](std::exception_ptr) {
                       if (!self) return;
                       // Drops what an earlier snapshot brought, so that shownMessages does not go
                       // on returning messages the card no longer shows.
                       self->m_messages.clear();
                       self->m_shown = QStringLiteral("error");
                       self->rebuild();
                     });
}

void TeamChatCard::rebuild() {
  QLayout* body = m_body->layout();
  core::ui::clearLayout(body);
  const auto note = [](const QString& text) {
    auto* label = new ui::ThemedText(text, [](const core::AppTheme& t) { return bodyStyle(t); }, {.maxLines = 0});
    label->setObjectName(QStringLiteral("team_chat_note"));
    return label;
  };
  // The cast holds because the constructor gives m_body a QVBoxLayout; another layout type there
  // would break it.
  auto* column = static_cast<QVBoxLayout*>(body);
  // Tested before the empty case, since an error clears the messages too and would otherwise read
  // as an empty chat.
  if (m_shown == QLatin1String("error")) {
    column->addWidget(note(membersOnlyText()));
    column->addSpacing(8);
  } else if (m_messages.empty()) {
    // Also before the first snapshot: there are none yet.
    column->addWidget(note(QStringLiteral("No messages yet.")));
    column->addSpacing(8);
  } else {
    for (const Message& message : m_messages) {
      column->addWidget(new TeamChatPreviewRow(message));
      column->addSpacing(10);
    }
  }
}

void TeamChatCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& t = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the shadow: on a card 100 pixels high the box ends at 98 and the
  // shadow, moved down by 1.5, at 99.5, still inside the widget.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  QPainterPath shadow;
  shadow.addRoundedRect(box.translated(0, 1.5), t.components.cardRadius, t.components.cardRadius);
  painter.fillPath(shadow, QColor(0, 0, 0, t.isDark() ? 60 : 22));
  QPainterPath card;
  card.addRoundedRect(box, t.components.cardRadius, t.components.cardRadius);
  painter.fillPath(card, t.scheme.surfaceContainerLow);
}

}  // namespace qv::chat
