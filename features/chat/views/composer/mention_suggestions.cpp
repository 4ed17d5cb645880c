#include "features/chat/views/composer/mention_suggestions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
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
  QScrollArea* scroll = ui::makeVerticalScrollArea(m_column, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 1);
  outer->addWidget(scroll);
  setMaximumHeight(kMaxHeight);
}

void MentionSuggestions::setPeople(std::vector<MentionCandidate> people) {
  if (people == m_people) return;
  m_people = std::move(people);
  QLayout* column = m_column->layout();
  while (QLayoutItem* item = column->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  int rowsHeight = 0;
  for (const MentionCandidate& person : m_people) {
    auto* name = new QWidget;
    auto* line = new QHBoxLayout(name);
    line->setContentsMargins(16, 8, 16, 8);
    line->addWidget(new ui::ThemedText(person.displayName.value_or(QStringLiteral("Unnamed player")),
                                       [](const core::AppTheme& t) { return t.text.bodyMedium; }));
    auto* row = new ui::PavHoverRow(
        name, [this, person] { m_pick(person); }, m_column);
    row->setObjectName(QStringLiteral("mention_") + person.uid);
    column->addWidget(row);
    // Added to a shown column, a row stays hidden until the event loop
    // shows it, and the column's own hint leaves hidden rows out: the
    // height comes from the rows themselves.
    rowsHeight += row->sizeHint().height();
  }
  setFixedHeight(std::min(kMaxHeight, rowsHeight + 1));
}

QList<QWidget*> MentionSuggestions::rows() const {
  QList<QWidget*> rows;
  for (int i = 0; i < m_column->layout()->count(); ++i) rows << m_column->layout()->itemAt(i)->widget();
  return rows;
}

void MentionSuggestions::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), core::themeOf(this).pav.rule);
}

}  // namespace qv::chat
