/*
 * Builds a sideways-scrolling strip of tappable jersey tiles, one for each entry of
 * jerseyPatternChoices(). A tap only reports its pattern through onPick; the selection moves when
 * the owner calls the picker's show() with the new look. The picker passes that look to every
 * tile, and each tile draws it with its own pattern in place of the look's. The frame around the
 * selected tile is painted by the tile itself, outside the jersey widget.
 */
#include "features/teams/views/jersey/jersey_pattern_picker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_scroll_bar.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/views/jersey/jersey_style.h"

namespace qv::teams {

namespace {

constexpr double kTileJersey = 56;

}  // namespace

// The jersey and the label are created without a parent; adding them to the layout installed on
// this tile makes the tile their owner.
JerseyPatternTile::JerseyPatternTile(JerseyPattern pattern, std::function<void()> onTap, QWidget* parent)
    : Pressable(parent),
      m_pattern(pattern),
      m_jersey(new JerseyView(JerseyLook{}, kTileJersey)),
      m_label(new core::ui::ThemedText(jerseyPatternLabel(pattern), [](const core::AppTheme& theme) {
        return theme.text.labelSmall.withColor(theme.pav.muted);
      })) {
  setObjectName(QStringLiteral("jersey_pattern_") + core::enumName(pattern));
  setAccessibleName(jerseyPatternLabel(pattern));
  setAction(std::move(onTap));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(6);
  column->addWidget(m_jersey, 0, Qt::AlignHCenter);
  column->addWidget(m_label, 0, Qt::AlignHCenter);
}

void JerseyPatternTile::show(const JerseyLook& current) {
  const bool selected = current.pattern == m_pattern;
  // An empty number makes the jersey paint no digits, so the number colour given here has no
  // visible effect.
  m_jersey->setLook(JerseyLook{.shirt = current.shirt,
                               .accent = current.accent,
                               .pattern = m_pattern,
                               .silhouette = current.silhouette,
                               .numberColor = JerseyNumberColor::automatic,
                               .number = QString()});
  // Restyling the label and repainting the frame are needed only when the selection flips; a
  // change of colours alone is handled by setLook above.
  if (selected != isSelected()) {
    setSelected(selected);
    m_label->setStyle([selected](const core::AppTheme& theme) {
      return selected ? theme.text.labelSmall.withWeight(700).withColor(theme.scheme.onSurface)
                      : theme.text.labelSmall.withColor(theme.pav.muted);
    });
    update();
  }
}

void JerseyPatternTile::paintEvent(QPaintEvent*) {
  if (!isSelected()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(core::primaryColor(this), 2));
  painter.setBrush(Qt::NoBrush);
  // The frame lies 3 px outside the 56 px jersey, and its 2 px pen covers 2 to 4 px out. The
  // layout's 4 px margins leave just that room at the top, so smaller margins would cut the frame.
  const QRectF frame = QRectF(m_jersey->geometry()).adjusted(-3, -3, 3, 3);
  painter.drawRoundedRect(frame, 0.28 * kTileJersey + 3, 0.28 * kTileJersey + 3);
}

JerseyPatternPicker::JerseyPatternPicker(std::function<void(JerseyPattern)> onPick, QWidget* parent) : QWidget(parent) {
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const JerseyPattern pattern : jerseyPatternChoices()) {
    auto* tile = new JerseyPatternTile(pattern, [onPick, pattern] { onPick(pattern); });
    m_tiles.push_back(tile);
    row->addWidget(tile);
  }
  row->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The themed bar has to be installed before the height is worked out below, because its size
  // hint is part of the sum.
  scroll->setHorizontalScrollBar(new core::ui::ThemedScrollBar(Qt::Horizontal));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(strip);
  // setWidget turns the content's own background on.
  strip->setAutoFillBackground(false);
  // Room for the bar is reserved even while it is hidden. Vertical scrolling has no bar, so
  // without that room the labels would be partly covered once the horizontal bar appears.
  const int height = strip->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height();
  scroll->setFixedHeight(height);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll);
}

void JerseyPatternPicker::show(const JerseyLook& current) {
  for (JerseyPatternTile* tile : m_tiles) tile->show(current);
}

}  // namespace qv::teams
