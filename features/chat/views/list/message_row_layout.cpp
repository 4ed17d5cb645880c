/*
 * Lays out one chat message at a fixed width, then paints it and answers what lies under a point,
 * without a widget for the row. The constructor places the day label and avatar, and layOutColumn
 * stacks the remaining sections beneath each other, storing a box for each. paint and hitAt are
 * const and go by those stored boxes, so a new width, theme or message needs a new object. A
 * section that is absent leaves a null box or an empty container, which both methods test before
 * using it.
 */
#include "features/chat/views/list/message_row_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "core/formatting/date_format.h"
#include "core/theme/icon.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/chat/views/attachments/attachment_tile.h"
#include "features/chat/views/list/row_pictures.h"
#include "features/teams/views/jersey/jersey_view.h"

namespace qv::chat {

namespace ui = core::ui;

namespace {

constexpr double kDayAbove = 16;
constexpr double kDayBelow = 6;
constexpr double kChipHeight = 24;
constexpr double kChipGap = 6;
constexpr double kSeenSize = 16;
constexpr double kSeenStep = 11;

QStringList namesOf(const ThreadViewConfig& config) {
  QStringList names;
  // Candidates without a display name are left out, as there is no name to look for in the text.
  for (const MentionCandidate& candidate : config.mentionCandidates)
    if (candidate.displayName) names << *candidate.displayName;
  return names;
}

QColor mentionColor(const core::AppTheme& theme) { return theme.pav.accent; }

// The team's jersey as a 32-pixel tile, drawn once a look.
QPixmap jerseyTile(const teams::JerseyLook& look, qreal ratio) {
  static QHash<QString, QPixmap> tiles;
  // Whatever changes the drawing has to be part of the key, or a row would get another look's
  // tile. The ratio counts too, since tiles for different screens differ in their real pixels.
  const QString key = look.shirt.name() + look.accent.name() + QString::number(int(look.pattern)) +
                      QString::number(int(look.silhouette)) + QString::number(int(look.numberColor)) + look.number +
                      QString::number(ratio);
  if (const auto found = tiles.constFind(key); found != tiles.constEnd()) return *found;
  teams::JerseyView view(look, MessageRowLayout::kAvatar);
  view.resize(MessageRowLayout::kAvatar, MessageRowLayout::kAvatar);
  // At a ratio of 2 the 32-pixel tile holds 64 by 64 real pixels. With the ratio set on the
  // pixmap, the view still draws in its own 32-pixel coordinates.
  QPixmap tile(QSize(MessageRowLayout::kAvatar, MessageRowLayout::kAvatar) * ratio);
  tile.setDevicePixelRatio(ratio);
  tile.fill(Qt::transparent);
  // Naming DrawChildren alone leaves out the window background that render would draw by default,
  // so the space around the jersey stays transparent.
  view.render(&tile, QPoint(), QRegion(), QWidget::DrawChildren);
  // Bounds the cache by emptying it whole: the insert after 65 tiles starts afresh. The tile just
  // drawn is a local value, so clearing does not affect it.
  if (tiles.size() > 64) tiles.clear();
  tiles.insert(key, tile);
  return tile;
}

}  // namespace

// Runs y from the top of the row to its bottom, with each part adding its height. Without a uid in
// the config m_mine is false, so the row is laid out as someone else's, with the avatar on the
// left.
MessageRowLayout::MessageRowLayout(const ThreadViewConfig& config, const Message& message,
                                   const MessageRowContext& context, const core::AppTheme& theme, int width)
    : m_theme(theme),
      m_message(message),
      m_context(context),
      m_uid(config.uid),
      m_mine(config.uid && *config.uid == message.senderUid),
      m_team(config.thread.kind == MessageThreadKind::team),
      m_width(width),
      m_jersey(config.teamJersey),
      m_silhouette(config.jerseySilhouette),
      m_mentionsOpen(static_cast<bool>(config.onOpenMember)) {
  if (const auto number = config.jerseyNumbers.find(message.senderUid); number != config.jerseyNumbers.end())
    m_jerseyNumber = number->second;
  m_senderName = m_mine ? QStringLiteral("You") : message.senderName;
  double y = 0;
  if (context.plan.newDay) {
    m_dayLabel = messageDayLabel(message.createdAt, context.now);
    y += kDayAbove;
    m_dayBox = QRectF(0, y, width, theme.pav.monoLabel.lineHeight());
    y = m_dayBox.bottom() + kDayBelow;
  }
  // A new group stands 10 pixels below what precedes it, a further message of the same group 6.
  y += context.plan.startsGroup ? 10 : 6;
  const double top = y;
  m_showsAvatar = context.plan.startsGroup;
  // The floor of 40 keeps the column width positive when the row is hardly wider than the avatar.
  const double columnWidth = std::max(40.0, double(width) - kAvatar - kAvatarGap);
  const double columnLeft = m_mine ? 0 : kAvatar + kAvatarGap;
  // The box is set even for a row that shows no avatar, so paint and hitAt have to check
  // m_showsAvatar rather than the box.
  m_avatarBox = QRectF(m_mine ? width - kAvatar : 0, top, kAvatar, kAvatar);

  // Readers are collected just for the newest message and when it is one's own; in other rows
  // m_seen stays empty and takes no space.
  if (context.newest && m_mine) m_seen = seenReaders(config.readers, message.createdAt);
  // Has to come before layOutColumn, which writes these parts into the text document.
  m_parts = messageTextParts(message.text, namesOf(config));
  layOutColumn(columnLeft, columnWidth, y);
  // A short message must not cut off the avatar: with the avatar ending at 42 and the column at
  // 30, the height is 42 + 6 = 48.
  m_height = int(std::ceil(std::max(y, m_showsAvatar ? m_avatarBox.bottom() : y) + 6));
}

MessageRowLayout::~MessageRowLayout() = default;

// Gives the left edge for something of the given width: one's own content ends at the column's
// right edge, other people's starts at its left. In a column of 300 starting at 0, an own item 80
// wide begins at 220.
double MessageRowLayout::place(double width, double columnLeft, double columnWidth) const {
  return m_mine ? columnLeft + columnWidth - width : columnLeft;
}

// Stacks the sections in the order they are seen. y comes in as the top of the column and goes out
// as the bottom of the last section, so each block must move it on or the next one overlaps.
void MessageRowLayout::layOutColumn(double left, double width, double& y) {
  const core::TextStyle body = m_theme.text.bodyLarge;
  const core::TextStyle small = m_theme.text.bodySmall;
  if (m_context.plan.startsGroup) {
    const core::TextStyle name = m_theme.text.titleSmall;
    const QString time = core::formatTimeOfDay(m_message.createdAt);
    const double timeWidth = ui::measureText(m_theme.pav.mono, time).width();
    // The name gives way so that the time keeps its full width: with a column of 200 and a time of
    // 40, the name gets at most 200 - 40 - 8 = 152.
    const double nameWidth = std::min(ui::measureText(name, m_senderName).width(), width - timeWidth - 8);
    const double lineHeight = std::max(name.lineHeight(), m_theme.pav.mono.lineHeight());
    const double start = place(nameWidth + 8 + timeWidth, left, width);
    m_senderBox = QRectF(start, y, nameWidth, lineHeight);
    m_timeBox = QRectF(start + nameWidth + 8, y, timeWidth, lineHeight);
    y += lineHeight + 3;
  }
  if (m_message.replyToMessageId) {
    const double quoteWidth = std::min(width, 360.0);
    // Two lines, the name and the quoted text, plus 3 pixels above and below, which paint takes
    // off again.
    m_replyBox = QRectF(place(quoteWidth, left, width), y, quoteWidth, small.lineHeight() * 2 + 6);
    y = m_replyBox.bottom() + 4;
  }
  if (!m_message.attachments.isEmpty()) {
    // The strip's own wrapping of its tiles' sizes, so the widget fills the box exactly.
    std::vector<QSize> tiles;
    for (const MessageAttachment& attachment : m_message.attachments)
      tiles.push_back(attachmentTileSize(attachment.type, m_theme));
    QRect strip;
    for (const QRect& tile : ui::wrapRects(tiles, int(width), kTileGap, kTileGap)) strip = strip.united(tile);
    m_attachments = QRectF(place(strip.width(), left, width), y, strip.width(), strip.height());
    // The gap of 6 is there to separate the tiles from text below them, so it is left out when
    // there is no text.
    y = m_attachments->bottom() + (m_message.text.isEmpty() ? 0 : 6);
  }
  if (m_message.lineupCard && m_team) {
    // The card's own height is the widget's; the list fixes it once measured.
    const double cardWidth = std::min(width, 360.0);
    // Three rows give 64 + 66 = 130. An empty lineup counts as one row, giving 86.
    const double cardHeight = 64 + 22.0 * std::max<qsizetype>(1, m_message.lineupCard->rows.size());
    m_lineup = QRectF(place(cardWidth, left, width), y, cardWidth, cardHeight);
    y = m_lineup->bottom();
  } else if (!m_message.text.isEmpty()) {
    m_text = std::make_unique<QTextDocument>();
    // Qt's default margin would shift the text inside its box; with none, the box's top left is
    // also the origin of the document.
    m_text->setDocumentMargin(0);
    m_text->setDefaultFont(body.font());
    QTextCursor cursor(m_text.get());
    QTextBlockFormat block;
    block.setAlignment(m_mine ? Qt::AlignRight : Qt::AlignLeft);
    cursor.setBlockFormat(block);
    // The parts go in unbroken and in order, so a character's position in the document is the sum
    // of the part sizes before it plus its offset. hitAt counts on this.
    for (const TextPart& part : m_parts) {
      QTextCharFormat format;
      format.setForeground(m_theme.scheme.onSurface);
      if (part.kind == TextPart::Kind::link) {
        format.setForeground(m_theme.scheme.primary);
        format.setFontUnderline(true);
      } else if (part.kind == TextPart::Kind::mention) {
        format.setForeground(mentionColor(m_theme));
      }
      cursor.insertText(part.text, format);
    }
    // Two passes: the first wraps at the full width to learn how wide the lines really are, the
    // second shrinks the document to that. With a column of 300 and an ideal width of 120, the box
    // becomes 121 wide and an own message starts at 179. The extra pixel is slack against wrapping
    // again.
    m_text->setTextWidth(width);
    const double natural = std::min(width, m_text->idealWidth() + 1);
    m_text->setTextWidth(natural);
    m_textBox = QRectF(place(natural, left, width), y, natural, m_text->size().height());
    y = m_textBox.bottom();
  }
  if (const std::optional<LinkPreview>& preview = m_message.linkPreview) {
    y += 6;
    const double cardWidth = std::min(width, double(kPreviewWidth));
    double height = 0;
    if (preview->imageUrl) {
      // Built at the origin, since the card's place is not set yet, and moved there below. A card
      // 190 wide gets a picture 100 high.
      m_previewImage = QRectF(0, 0, cardWidth, cardWidth / 1.9);
      height += m_previewImage.height();
    }
    if (preview->title || preview->description) {
      // 10 pixels above and 10 below the text. The heights added here must agree with the steps
      // paint takes, and the site name counts just when a title or description goes with it.
      height += 20;
      if (preview->siteName) height += m_theme.pav.monoLabel.lineHeight();
      if (preview->title) height += 2 + m_theme.text.titleSmall.lineHeight() * 2;
      if (preview->description) height += 2 + small.lineHeight() * 2;
    }
    // At least 24 high, so a preview with neither picture nor text still has a box to show and to
    // click.
    m_previewBox = QRectF(place(cardWidth, left, width), y, cardWidth, std::max(height, 24.0));
    // Moving a null rectangle leaves it null, so paint can still tell that there is no picture.
    m_previewImage.translate(m_previewBox.topLeft());
    y = m_previewBox.bottom();
  }
  if (m_message.editedAt) {
    QFont font = small.font();
    font.setPointSizeF(9);
    const double edited = QFontMetricsF(font).horizontalAdvance(QStringLiteral("EDITED")) + 1;
    m_editedBox = QRectF(place(edited, left, width), y + 2, edited, QFontMetricsF(font).height());
    y = m_editedBox.bottom();
  }
  // One chip an emoji someone still reacts with, wrapping.
  std::vector<Chip> chips;
  for (const auto& [emoji, uids] : m_message.reactions) {
    // An emoji can remain in the map after its last user has taken it back; it gets no chip.
    if (uids.isEmpty()) continue;
    chips.push_back({emoji, int(uids.size()), m_uid && uids.contains(*m_uid), {}});
  }
  if (!chips.empty()) {
    y += 7;
    double x = 0;
    double lineTop = y;
    std::vector<std::vector<Chip>> lines(1);
    for (Chip& chip : chips) {
      const double chipWidth = 12 + ui::measureText(body, chip.emoji).width() + 5 +
                               ui::measureText(m_theme.pav.mono, QString::number(chip.count)).width() + 12;
      // With a width of 100 and chips of 45, the second starts at 51 and ends at 96, and the third
      // would start at 102, so it wraps. Testing x > 0 lets a chip wider than the column stay on
      // the line it opens; without it a line could be left empty, and the front and back calls
      // below need at least one chip.
      if (x > 0 && x + chipWidth > width) {
        lines.emplace_back();
        x = 0;
        lineTop += kChipHeight + kChipGap;
      }
      chip.box = QRectF(x, lineTop, chipWidth, kChipHeight);
      x += chipWidth + kChipGap;
      lines.back().push_back(chip);
    }
    for (std::vector<Chip>& line : lines) {
      // Chips are first placed from 0 and then moved line by line, because one's own lines end at
      // the right edge and differ in width. Measuring from the first to the last chip leaves out
      // the trailing gap.
      const double lineWidth = line.back().box.right() - line.front().box.left();
      const double shift = place(lineWidth, left, width);
      for (Chip& chip : line) {
        chip.box.translate(shift, 0);
        m_chips.push_back(chip);
      }
    }
    y = lineTop + kChipHeight;
  }
  if (!m_seen.empty()) {
    y += 4;
    const double seenWidth = seenAvatarsWidth(int(m_seen.size()));
    m_seenBox = QRectF(place(seenWidth, left, width), y + 2, seenWidth, kSeenSize);
    y = m_seenBox.bottom() + 2;
  }
}

// Moves the painter to the row's origin, so the boxes are used just as they were laid out, and
// restores its state at the end for the caller's next row.
void MessageRowLayout::paint(QPainter& painter, const QPointF& origin, const RowPaintState& state) const {
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& t = m_theme;
  // Yields nothing without a picture source or an address, which callers treat the same as a
  // picture that has not loaded.
  const auto picture = [&state](const std::optional<QString>& url) {
    return state.pictures && url ? state.pictures->picture(*url) : std::nullopt;
  };
  // The tint starts below the day label. A highlight of 0.5 gives 5 percent opacity, and values
  // above 1 stay at 10.
  if (m_context.highlighted && state.highlight > 0)
    painter.fillRect(QRectF(0, m_dayLabel ? m_dayBox.bottom() + kDayBelow : 0, m_width, m_height),
                     ui::withOpacity(t.pav.accent, 0.10 * std::min(1.0, state.highlight)));
  if (m_dayLabel) {
    const bool today = *m_dayLabel == QLatin1String("TODAY");
    ui::paintText(painter, m_dayBox, t.pav.monoLabel.withColor(today ? t.pav.accent : t.pav.muted), *m_dayLabel);
  }
  if (m_showsAvatar) {
    const QRectF box = m_avatarBox;
    // Both the jersey and the silhouette are needed; with one missing, the avatar is a coloured
    // square with initials.
    if (m_jersey && m_silhouette) {
      const teams::JerseyLook look =
          teams::jerseyLookOf(*m_jersey, *m_silhouette, m_jerseyNumber ? QString::number(*m_jerseyNumber) : QString());
      painter.drawPixmap(box.topLeft(), jerseyTile(look, painter.device()->devicePixelRatioF()));
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(m_mine ? t.scheme.primary : ui::accentFor(m_message.senderName));
      painter.drawRoundedRect(box, 10, 10);
      // Takes the message's own sender name, because m_senderName reads "You" in one's own rows
      // and would give the wrong initials.
      ui::paintText(painter, box, t.text.labelLarge.withColor(Qt::white), ui::initialsOf(m_message.senderName),
                    {.alignment = Qt::AlignCenter});
    }
    if (state.avatarHovered) {
      // The round touch highlight of an avatar that opens its sender.
      painter.setPen(Qt::NoPen);
      painter.setBrush(ui::withOpacity(t.scheme.onSurface, 0.12));
      painter.drawEllipse(box.center(), 16.0, 16.0);
    }
  }
  if (!m_senderBox.isNull()) {
    ui::paintText(painter, m_senderBox, t.text.titleSmall.withColor(m_mine ? t.pav.accent : t.scheme.onSurface),
                  m_senderName);
    ui::paintText(painter, m_timeBox, t.pav.mono.withColor(t.pav.muted), core::formatTimeOfDay(m_message.createdAt));
  }
  if (!m_replyBox.isNull()) {
    painter.fillRect(QRectF(m_replyBox.left(), m_replyBox.top(), 2, m_replyBox.height()),
                     ui::withOpacity(t.scheme.onSurface, 0.28));
    // Undoes the 3 pixels of padding counted in layOutColumn and indents the lines past the bar.
    const QRectF lines = m_replyBox.adjusted(10, 3, 0, -3);
    const double line = t.text.bodySmall.lineHeight();
    ui::paintText(painter, QRectF(lines.left(), lines.top(), lines.width(), line), t.text.bodySmall,
                  m_message.replyToSenderName.value_or(QString()));
    ui::paintText(painter, QRectF(lines.left(), lines.top() + line, lines.width(), line),
                  t.text.bodySmall.withColor(t.pav.muted), m_message.replyToText.value_or(QString()));
  }
  if (m_text) {
    painter.save();
    painter.translate(m_textBox.topLeft());
    m_text->drawContents(&painter);
    painter.restore();
  }
  if (const std::optional<LinkPreview>& preview = m_message.linkPreview) {
    QPainterPath card;
    card.addRoundedRect(m_previewBox, 12, 12);
    painter.fillPath(card, t.scheme.surface);
    painter.save();
    // Clipping to the card rounds off the picture's corners too.
    painter.setClipPath(card);
    // The picture is shown only once loaded; until then (or when it fails) an empty box.
    if (!m_previewImage.isNull()) {
      if (const std::optional<QImage> image = picture(preview->imageUrl))
        paintCoverPicture(painter, m_previewImage, 0, *image);
    }
    double y = m_previewImage.isNull() ? m_previewBox.top() : m_previewImage.bottom();
    if (preview->title || preview->description) {
      const QRectF inner =
          QRectF(m_previewBox.left() + 12, y + 10, m_previewBox.width() - 24, m_previewBox.bottom() - y);
      double at = inner.top();
      if (preview->siteName) {
        core::TextStyle site = t.pav.monoLabel.withColor(t.pav.muted);
        site.size = 9;
        ui::paintText(painter, QRectF(inner.left(), at, inner.width(), site.lineHeight()), site,
                      preview->siteName->toUpper());
        // Moves on by the line height of the full-sized style, not the reduced one just drawn, as
        // that is what layOutColumn reserved.
        at += t.pav.monoLabel.lineHeight();
      }
      if (preview->title) {
        const double h = t.text.titleSmall.lineHeight() * 2;
        ui::paintText(painter, QRectF(inner.left(), at + 2, inner.width(), h), t.text.titleSmall, *preview->title,
                      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});
        at += 2 + h;
      }
      if (preview->description) {
        const double h = t.text.bodySmall.lineHeight() * 2;
        ui::paintText(painter, QRectF(inner.left(), at + 2, inner.width(), h), t.text.bodySmall.withColor(t.pav.muted),
                      *preview->description, {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2});
      }
    }
    // The clip has to go before the outline is drawn: the pen is centred on the path, so its outer
    // half would be cut away.
    painter.restore();
    painter.setPen(QPen(t.pav.rule, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(card);
  }
  if (!m_editedBox.isNull()) {
    core::TextStyle edited = t.pav.monoLabel.withColor(t.pav.muted);
    edited.size = 9;
    ui::paintText(painter, m_editedBox, edited, QStringLiteral("EDITED"));
  }
  for (const Chip& chip : m_chips) {
    painter.setPen(QPen(t.scheme.primary, 1));
    painter.setBrush(chip.reacted ? ui::withOpacity(t.scheme.primary, 0.12) : QColor(Qt::transparent));
    // Half a pixel inwards, so that the one-pixel outline falls on whole pixels inside the chip.
    painter.drawRoundedRect(chip.box.adjusted(0.5, 0.5, -0.5, -0.5), kChipHeight / 2, kChipHeight / 2);
    // Measured in the same style as in layOutColumn, and the offsets 12 and 5 are the same too: an
    // emoji 20 wide puts the count 37 pixels from the chip's left edge.
    const double emojiWidth = ui::measureText(t.text.bodyLarge, chip.emoji).width();
    // Never elided: a glyph from the emoji font may measure apart from how
    // it is drawn, and an ellipsis in its place says nothing.
    ui::paintText(painter, QRectF(chip.box.left() + 12, chip.box.top(), emojiWidth + 1, chip.box.height()),
                  t.text.bodyLarge, chip.emoji, {.alignment = Qt::AlignLeft | Qt::AlignVCenter, .elide = false});
    ui::paintText(painter,
                  QRectF(chip.box.left() + 12 + emojiWidth + 5, chip.box.top(), chip.box.width(), chip.box.height()),
                  t.pav.mono.withColor(t.pav.accent), QString::number(chip.count));
  }
  if (!m_seen.empty()) {
    const int shown = std::min<int>(int(m_seen.size()), kSeenShown);
    for (int i = 0; i < shown; ++i) {
      // The step of 11 is less than the size of 16, so neighbours overlap by 5 pixels, and the
      // later one lies on top.
      const QRectF box(m_seenBox.left() + i * kSeenStep, m_seenBox.top(), kSeenSize, kSeenSize);
      const QString name = m_seen[size_t(i)].name.value_or(QStringLiteral("?"));
      if (const std::optional<QImage> photo = picture(m_seen[size_t(i)].photoUrl)) {
        paintCoverPicture(painter, box, 4.5, *photo);
        continue;
      }
      // The outline in the surface colour sets overlapping squares apart.
      painter.setPen(QPen(t.scheme.surface, 1));
      painter.setBrush(ui::accentFor(name));
      painter.drawRoundedRect(box, 4.5, 4.5);
      core::TextStyle initials = t.text.labelSmall.withColor(Qt::white);
      initials.size = 7;
      ui::paintText(painter, box, initials, ui::initialsOf(name), {.alignment = Qt::AlignCenter});
    }
    // Readers beyond kSeenShown are summed up as "+n" in one more square, at the step after the
    // last one shown.
    if (int(m_seen.size()) > kSeenShown) {
      const QRectF chip(m_seenBox.left() + kSeenShown * kSeenStep, m_seenBox.top(), kSeenSize, kSeenSize);
      painter.setPen(Qt::NoPen);
      painter.setBrush(t.pav.faint);
      painter.drawRoundedRect(chip, 4.5, 4.5);
      core::TextStyle more = t.pav.mono.withColor(t.scheme.onSurface);
      more.size = 7;
      ui::paintText(painter, chip, more, QStringLiteral("+") + QString::number(int(m_seen.size()) - kSeenShown),
                    {.alignment = Qt::AlignCenter});
    }
  }
  painter.restore();
}

// Expects the point relative to the row's origin, the one given to paint. The first match wins,
// and a point on nothing listed here returns a default RowHit. Attachments and the lineup card are
// not tested.
RowHit MessageRowLayout::hitAt(const QPointF& point) const {
  if (!m_senderBox.isNull() && m_senderBox.contains(point)) return {RowHit::Kind::sender, {}};
  // Reported as the sender like the name, with "avatar" added so that the caller can tell the two
  // apart.
  if (m_showsAvatar && m_avatarBox.contains(point)) return {RowHit::Kind::sender, QStringLiteral("avatar")};
  if (!m_replyBox.isNull() && m_replyBox.contains(point)) return {RowHit::Kind::replyQuote, {}};
  if (m_text && m_textBox.contains(point)) {
    // An exact hit test returns -1 for a point inside the box but off the characters, such as the
    // space after a short last line.
    const int position = m_text->documentLayout()->hitTest(point - m_textBox.topLeft(), Qt::ExactHit);
    if (position >= 0) {
      int start = 0;
      for (const TextPart& part : m_parts) {
        const int end = start + int(part.text.size());
        // The end is exclusive: with parts of 5 and 6 characters, position 5 belongs to the
        // second.
        if (position >= start && position < end) {
          if (part.kind == TextPart::Kind::link) return {RowHit::Kind::link, part.address};
          // Without an onOpenMember callback in the config a mention counts as plain text and
          // gives no hit of its own.
          if (part.kind == TextPart::Kind::mention && m_mentionsOpen) return {RowHit::Kind::mention, part.name};
          break;
        }
        start = end;
      }
    }
  }
  if (m_message.linkPreview && m_previewBox.contains(point)) return {RowHit::Kind::preview, m_message.linkPreview->url};
  for (const Chip& chip : m_chips)
    if (chip.box.contains(point)) return {RowHit::Kind::reaction, chip.emoji};
  if (!m_seen.empty() && m_seenBox.contains(point)) return {RowHit::Kind::seenBy, {}};
  return {};
}

}  // namespace qv::chat
