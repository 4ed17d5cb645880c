/*
 * Draws one match of a bracket as a fixed-size card: two entrant rows with a hairline between
 * them, inside a painted outline. The rows are built once from the entrants given to the
 * constructor, and the card keeps only the two flags that paintEvent() picks the outline by and
 * the callback that a click runs.
 */
#include "features/leagues/views/brackets/bracket_match_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/dashed_painters.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr double kRadius = 12;

// The team's colour as a short bar before its name.
class Swatch : public QWidget {
 public:
  explicit Swatch(QColor color) : m_color(color) { setFixedSize(16, 4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(rect(), 2, 2);
  }

 private:
  QColor m_color;
};

QColor secondaryColor(const core::AppTheme& theme) { return theme.pav.faint; }

QWidget* entrantRow(const BracketEntrant& entrant) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("bracket_entrant_row"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 0, 12, 0);
  layout->setSpacing(8);
  // Without a colour there is no bar and no gap for one, so the name starts at the row's left
  // margin.
  if (entrant.color) layout->addWidget(new Swatch(*entrant.color));
  // A default ThemeColor leaves the text in its standard colour; an entrant that is not strong is
  // muted and lighter in weight.
  const ui::ThemeColor labelColor = entrant.strong ? ui::ThemeColor() : ui::ThemeColor(mutedColor);
  layout->addWidget(leagueText(entrant.label, {.size = 13, .weight = entrant.strong ? 600 : 400, .color = labelColor}),
                    1);
  ui::ThemeColor scoreColor = labelColor;
  if (entrant.winner) scoreColor = accentColor;
  // Comes last so that it wins: with no score the dash is faint, even for a winner.
  if (!entrant.score) scoreColor = secondaryColor;
  layout->addWidget(leagueText(entrant.score ? QString::number(*entrant.score) : QStringLiteral("–"),
                               {.size = 14, .weight = 700, .color = scoreColor, .mono = true}));
  return row;
}

}  // namespace

BracketMatchCard::BracketMatchCard(BracketEntrant top, BracketEntrant bottom, bool topKnown, bool decided,
                                   std::function<void()> open, QWidget* parent)
    : QWidget(parent), m_topKnown(topKnown), m_decided(decided), m_open(std::move(open)) {
  setObjectName(QStringLiteral("bracket_match_card"));
  setFixedSize(kWidth, kHeight);
  // The hand cursor shows only on a card that has something to open.
  if (m_open) setCursor(Qt::PointingHandCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Both rows stretch equally, so the hairline stays in the middle.
  layout->addWidget(entrantRow(top), 1);
  layout->addWidget(new ui::PavHairline);
  layout->addWidget(entrantRow(bottom), 1);
}

void BracketMatchCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  QColor fill = theme.scheme.onSurface;
  fill.setAlphaF(0.04);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, kRadius, kRadius);
  // An unknown top entrant outranks m_decided: the outline is dashed and the solid one below is
  // skipped.
  if (!m_topKnown) {
    ui::paintDashedRoundedRect(painter, size(), theme.pav.ruleStrong);
    return;
  }
  // A decided match has an accent outline, softened to 55 percent; an open one has the plain rule
  // colour.
  QColor line = m_decided ? theme.pav.accent : theme.pav.rule;
  if (m_decided) line.setAlphaF(0.55);
  painter.setPen(QPen(line, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, kRadius, kRadius);
}

void BracketMatchCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Runs on release and only inside the card, so a press can be called off by dragging away before
  // letting go.
  if (m_open && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_open();
}

}  // namespace qv::leagues
