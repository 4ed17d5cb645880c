/*
 * Paints one unit of a lineup on its field and lays a pressable child over each slot for taps,
 * focus and accessibility. The layout is computed afresh from the current width wherever it is
 * needed, so painting, child geometry and hit testing agree as long as they share the same layout
 * and column height. The children are created once from the inputs and moved on resize and theme
 * change. A group without a field style gets no children, no height and no painting.
 */
#include "features/schedule/views/lineups/lineup_diagram_view.h"

#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials.h"
#include "core/ui/base/pressable.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/rounded_path_shape.h"
#include "features/schedule/views/lineups/field_markings.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr double kCorner = 20;
constexpr double kNameGap = 4;
const QColor kMarkerGrey(0x3A, 0x3C, 0x42);
const QColor kDarkLabel(0x15, 0x16, 0x1A);
const QColor kZoneCaption(0x6E, 0x97, 0xAE);

// Used both for measuring the column and for drawing the name, so the two can't drift apart. The
// initials and the add icon change size at the same marker size of 60.
double nameSize(double markerSize) { return markerSize >= 60 ? 12.5 : 11; }

}  // namespace

LineupDiagramView::LineupDiagramView(LineupUnitInputs inputs, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_inputs(std::move(inputs)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Lets a parent layout ask heightForWidth(), so the field keeps its proportions as the width
  // changes.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  addMarkers();
}

// Adds one marker for each slot in slot order. Later code matches markers to slots and box origins
// by index alone, so that order must be kept.
void LineupDiagramView::addMarkers() {
  if (!m_inputs.group->fieldStyle) return;
  for (const LineupSlot& slot : m_inputs.unit->slotList) {
    auto* marker = new ui::Pressable(this);
    marker->setObjectName(QStringLiteral("lineup_marker"));
    // The role first: naming the widget creates its accessible interface,
    // which keeps the role it finds.
    if (m_inputs.onTapSlot) {
      // The template's own slot: taps pass it on by reference.
      marker->setAction([tap = m_inputs.onTapSlot, target = &slot] { tap(*target); });
      marker->installEventFilter(this);  // the drawing rings the focused marker
    } else {
      marker->setAccessibleRole(QAccessible::StaticText);
    }
    const std::optional<QString> occupant = m_inputs.occupantOf(slot);
    marker->setAccessibleName(slot.shortLabel + QLatin1Char(' ') + (occupant ? m_inputs.nameOf(*occupant) : QString()));
    m_markers.push_back(marker);
  }
}

void LineupDiagramView::placeMarkers() {
  if (m_markers.empty()) return;
  const LineupDiagramLayout layout = layoutFor(width());
  const double height = columnHeight(layout.markerSize);
  for (std::size_t i = 0; i < m_markers.size(); ++i) {
    // Boxes have fractional edges; rounding outwards makes the child cover the whole painted
    // column.
    m_markers[i]->setGeometry(QRectF(layout.boxOrigins[i], QSizeF(layout.labelWidth, height)).toAlignedRect());
  }
}

void LineupDiagramView::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  placeMarkers();
}

bool LineupDiagramView::eventFilter(QObject* watched, QEvent* event) {
  // The focus ring is painted by this view and not by the marker, so a change of focus has to
  // repaint the view.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return ThemeAware<QWidget>::eventFilter(watched, event);
}

void LineupDiagramView::themeChanged() {
  ThemeAware<QWidget>::themeChanged();
  placeMarkers();  // the name's line height follows the theme's type
}

LineupDiagramLayout LineupDiagramView::layoutFor(double width) const {
  return lineupDiagramLayout(*m_inputs.group, *m_inputs.unit, width, m_inputs.wide);
}

int LineupDiagramView::heightForWidth(int width) const {
  if (!m_inputs.group->fieldStyle) return 0;
  // Rounded up so the last part of a pixel isn't cut off: a surface of 487.8 asks for 488.
  return static_cast<int>(std::ceil(layoutFor(width).surface.height()));
}

QSize LineupDiagramView::sizeHint() const {
  if (!m_inputs.group->fieldStyle) return {0, 0};
  return {480, heightForWidth(480)};
}

// Marker, gap, name line and short label line, stacked as paintMarker() draws them. A change to a
// text size there has to be made here too, or the tap areas and the focus ring no longer fit the
// drawing.
double LineupDiagramView::columnHeight(double markerSize) const {
  const core::AppTheme& theme = core::themeOf(this);
  return markerSize + kNameGap + theme.text.labelLarge.withSize(nameSize(markerSize)).lineHeight() +
         core::eyebrowTextStyle(theme.pav, 9.5).lineHeight();
}

// Where boxes overlap the first slot in the list wins. The result points into the unit's own list,
// and is null between the boxes or without a field.
const LineupSlot* LineupDiagramView::slotAt(const QPointF& point) const {
  if (!m_inputs.group->fieldStyle) return nullptr;
  const LineupDiagramLayout layout = layoutFor(width());
  const double height = columnHeight(layout.markerSize);
  for (std::size_t i = 0; i < m_inputs.unit->slotList.size(); ++i) {
    if (QRectF(layout.boxOrigins[i], QSizeF(layout.labelWidth, height)).contains(point)) {
      return &m_inputs.unit->slotList[i];
    }
  }
  return nullptr;
}

void LineupDiagramView::paintEvent(QPaintEvent*) {
  if (!m_inputs.group->fieldStyle) return;
  const LineupFieldStyle& style = *m_inputs.group->fieldStyle;
  const core::AppTheme& theme = core::themeOf(this);
  const LineupDiagramLayout layout = layoutFor(width());
  const QRectF surface(QPointF(0, 0), layout.surface);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(surface, kCorner, kCorner);
  // Set before the surface is filled, so that markings and markers are cut at the rounded corners
  // as well.
  painter.setClipPath(clip);
  painter.fillPath(clip, QColor::fromRgba(style.surfaceColor));
  paintLineupField(painter, layout.surface, style);
  if (m_inputs.group->zoneCaption) {
    ui::paintText(painter, QRectF(14, 12, surface.width() - 28, 16),
                  core::eyebrowTextStyle(theme.pav, 10, {.color = kZoneCaption, .spacingFactor = 0.1}),
                  *m_inputs.group->zoneCaption, {.alignment = Qt::AlignLeft | Qt::AlignTop});
  }
  // Shares the strip of the zone caption, aligned to the right. The inset is 14 on each side,
  // hence a width less 28.
  if (m_inputs.group->formationCaption) {
    ui::paintText(painter, QRectF(14, 12, surface.width() - 28, 16),
                  core::eyebrowTextStyle(theme.pav, 11, {.color = QColor(255, 255, 255, 217)}),
                  *m_inputs.group->formationCaption, {.alignment = Qt::AlignRight | Qt::AlignTop});
  }
  const double height = columnHeight(layout.markerSize);
  for (std::size_t i = 0; i < m_inputs.unit->slotList.size(); ++i) {
    const QRectF column(layout.boxOrigins[i], QSizeF(layout.labelWidth, height));
    paintMarker(painter, m_inputs.unit->slotList[i], column, layout.markerSize);
    // The ring goes around the whole column, inset by 1 so that its 2 wide line stays inside the
    // box.
    if (i < m_markers.size() && m_markers[i]->hasFocus()) {
      painter.setPen(QPen(theme.pav.accent, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(column.adjusted(1, 1, -1, -1), 8, 8);
    }
  }
  if (style.borderColor) {
    // The border runs along the clip's edge, which would trim it. The half pixel inset puts the 1
    // wide line onto whole pixels.
    painter.setClipping(false);
    painter.setPen(QPen(QColor::fromRgba(*style.borderColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(surface.adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
  }
}

// Reads the group's field style without a check, so it must be called for a group that has one;
// paintEvent() returns early otherwise. The column is the slot's full box, with the marker centred
// at its top.
void LineupDiagramView::paintMarker(QPainter& painter, const LineupSlot& slot, const QRectF& column,
                                    double markerSize) const {
  const core::AppTheme& theme = core::themeOf(this);
  // Text is white on every field except the one with the ice centre line, where dark shades are
  // used instead.
  const bool light = m_inputs.group->fieldStyle->marking != LineupMarking::iceCenterLine;
  const std::optional<QString> occupant = m_inputs.occupantOf(slot);
  const bool selected = m_inputs.selectedSlotKey == m_inputs.keyOf(slot);
  const QRectF marker(column.center().x() - markerSize / 2, column.top(), markerSize, markerSize);
  // A slot on the line is a rounded square and the others are circles: with a marker of 72 the
  // radius is 15.84 or 36.
  const double radius = slot.onLine ? 0.22 * markerSize : markerSize / 2;
  QPainterPath shape;
  shape.addRoundedRect(marker, radius, radius);

  if (occupant) {
    painter.fillPath(shape, theme.scheme.primary);
    painter.strokePath(shape, QPen(theme.pav.accent, 3));
    const core::TextStyle initials =
        theme.text.titleMedium.withSize(markerSize >= 60 ? 19 : 14).withWeight(700).withColor(theme.scheme.onPrimary);
    ui::paintText(painter, marker, initials, ui::initialsOf(m_inputs.nameOf(*occupant)),
                  {.alignment = Qt::AlignCenter});
  } else {
    painter.fillPath(shape, Qt::white);
    core::paintIcon(painter, marker, QStringLiteral("add"), kMarkerGrey, markerSize >= 60 ? 28 : 22);
    // Selection shows on an empty slot; an occupied one has the accent edge whether it is selected
    // or not.
    if (selected) {
      painter.strokePath(shape, QPen(theme.scheme.primary, 3));
    } else {
      ui::RoundedPathShape(radius).paintBorder(painter, marker);
    }
  }

  // An open slot invites a tap only when taps are handled, so the read-only form says "Open".
  const QString name = occupant             ? m_inputs.nameOf(*occupant)
                       : m_inputs.onTapSlot ? QStringLiteral("Tap to set")
                                            : QStringLiteral("Open");
  const QColor nameColor =
      occupant ? (light ? QColor(Qt::white) : kDarkLabel) : (light ? QColor(255, 255, 255, 179) : kMarkerGrey);
  const core::TextStyle nameStyle =
      theme.text.labelLarge.withSize(nameSize(markerSize)).withWeight(occupant ? 700 : 600).withColor(nameColor);
  // Starts below the marker by the same gap that columnHeight() counts, and the short label
  // follows directly under it.
  const QRectF nameRect(column.left(), marker.bottom() + kNameGap, column.width(), nameStyle.lineHeight());
  ui::paintText(painter, nameRect, nameStyle, name, {.alignment = Qt::AlignCenter});
  const core::TextStyle shortStyle =
      core::eyebrowTextStyle(theme.pav, 9.5, {.color = light ? QColor(255, 255, 255, 199) : kMarkerGrey});
  ui::paintText(painter, QRectF(column.left(), nameRect.bottom(), column.width(), shortStyle.lineHeight()), shortStyle,
                slot.shortLabel, {.alignment = Qt::AlignCenter});
}

}  // namespace qv::schedule
