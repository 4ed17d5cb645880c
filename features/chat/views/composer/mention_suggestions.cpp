/*
 * Shows the offered people as clickable rows in a scroll area and reports a pick through the
 * callback given at construction. setPeople rebuilds the rows and drops the highlight;
 * moveHighlight and pickHighlighted work on m_people by index, so rows and people have to stay in
 * the same order.
 */
#include "features/chat/views/composer/mention_suggestions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::chat {

namespace ui = core::ui;

MentionSuggestions::MentionSuggestions(std::function<void(const MentionCandidate&)> pick, QWidget* parent)
    : QWidget(parent), m_pick(std::move(pick)), m_column(new QWidget) {
  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_scroll = ui::makeVerticalScrollArea(m_column, this);
  auto* outer = new QVBoxLayout(this);
  // One pixel stays free at the bottom for the rule paintEvent draws.
  outer->setContentsMargins(0, 0, 0, 1);
  outer->addWidget(m_scroll);
  setMaximumHeight(kMaxHeight);
}

void MentionSuggestions::setPeople(std::vector<MentionCandidate> people) {
  // The composer calls this on cursor moves too; returning on an equal list keeps the rows and the
  // highlight.
  if (people == m_people) return;
  m_people = std::move(people);
  m_highlighted.reset();
  // The rows go by deleteLater: a pick runs inside the clicked row's
  // release, and the pick's new text lands here.
  QLayout* column = m_column->layout();
  ui::clearLayout(column);
  int rowsHeight = 0;
  for (const MentionCandidate& person : m_people) {
    auto* name = new QWidget;
    auto* line = new QHBoxLayout(name);
    line->setContentsMargins(16, 8, 16, 8);
    line->addWidget(new ui::ThemedText(person.displayName.value_or(QStringLiteral("Unnamed player")),
                                       [](const core::AppTheme& t) { return t.text.bodyMedium; }));
    // The row holds its own copy of the person, so it does not depend on m_people staying
    // unchanged.
    auto* row = new ui::PavHoverRow(
        name, [this, person] { m_pick(person); }, m_column);
    row->setObjectName(QStringLiteral("mention_") + person.uid);
    column->addWidget(row);
    // Added to a shown column, a row stays hidden until the event loop
    // shows it, and the column's own hint leaves hidden rows out: the
    // height comes from the rows themselves.
    rowsHeight += row->sizeHint().height();
  }
  // The added pixel is the rule's: rows of 100 in all give 101, and rows of 300 give 220 and
  // scroll.
  setFixedHeight(std::min(kMaxHeight, rowsHeight + 1));
}

QList<QWidget*> MentionSuggestions::rows() const {
  QList<QWidget*> rows;
  for (int i = 0; i < m_column->layout()->count(); ++i) rows << m_column->layout()->itemAt(i)->widget();
  return rows;
}

void MentionSuggestions::moveHighlight(int step) {
  if (m_people.empty()) return;
  const int count = int(m_people.size());
  const int from = m_highlighted.value_or(step > 0 ? -1 : count);
  // Without a highlight, down starts at -1 and lands on 0, up starts at count and lands on the
  // last row. Adding count handles a negative remainder: with 2 people, up from 0 is (-1 % 2 + 2)
  // % 2 = 1.
  m_highlighted = ((from + step) % count + count) % count;
  showHighlight();
}

bool MentionSuggestions::pickHighlighted() {
  if (m_people.empty()) return false;
  // A copy, because the pick can come back through setPeople and replace m_people while the
  // callback still holds the reference.
  const MentionCandidate person = m_people[size_t(m_highlighted.value_or(0))];
  m_pick(person);
  return true;
}

void MentionSuggestions::showHighlight() {
  const QList<QWidget*> shown = rows();
  for (int i = 0; i < shown.size(); ++i) {
    // The cast holds because setPeople puts nothing but PavHoverRow widgets into the column.
    auto* row = static_cast<ui::PavHoverRow*>(shown[i]);
    row->setHighlighted(m_highlighted == i);
    if (m_highlighted == i) m_scroll->ensureWidgetVisible(row, 0, 0);
  }
}

void MentionSuggestions::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), core::themeOf(this).pav.rule);
}

}  // namespace qv::chat
