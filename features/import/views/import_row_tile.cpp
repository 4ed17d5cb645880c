/*
 * Arranges a flow's ready-made cell widgets around a status icon and an issue label. The
 * constructor settles the layout for good, as a table row or as stacked lines; after that
 * setStatus() alters only the icon and the issue label, so a change of status moves no cells.
 */
#include "features/import/views/import_row_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/import_status_views.h"

namespace qv::importing {

namespace {

core::ui::ThemedText* issueText() {
  auto* issue = new core::ui::ThemedText(
      QString(), [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.scheme.error); },
      {.maxLines = 4});
  issue->setObjectName(QStringLiteral("issueLine"));
  // Hidden from the start, since a new tile has no issue until setStatus() brings one.
  issue->hide();
  return issue;
}

}  // namespace

// The wide layout reads primary and others, the narrow one primary, trailing and secondary.
// Widgets supplied for the layout not chosen are not placed or given a parent here.
ImportRowTile::ImportRowTile(bool wide, const std::vector<std::optional<double>>& widths, ImportRowCells cells,
                             QWidget* parent)
    : QWidget(parent), m_icon(new ImportStatusIcon(ImportRowStatus::ready)), m_issue(issueText()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (wide) {
    auto* primary = new QWidget;
    auto* primaryColumn = new QVBoxLayout(primary);
    primaryColumn->setContentsMargins(0, 0, 0, 0);
    primaryColumn->setSpacing(4);
    primaryColumn->addWidget(cells.primary);
    primaryColumn->addWidget(m_issue);
    // The issue shares the primary cell, so it takes no column of its own. The widths therefore
    // follow this order: icon, primary, then the others.
    std::vector<QWidget*> row{m_icon, primary};
    row.insert(row.end(), cells.others.begin(), cells.others.end());
    layout->addWidget(new core::ui::PavTable(widths, row, {.space = 8}));
    return;
  }
  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  first->addWidget(m_icon, 0, Qt::AlignTop);
  first->addWidget(cells.primary, 1);
  if (cells.trailing) first->addWidget(cells.trailing, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(6);
  column->addLayout(first);
  for (QWidget* line : cells.secondary) {
    auto* indented = new QHBoxLayout;
    // The same indent as the issue row below, so the issue lines up with the secondary lines.
    indented->setContentsMargins(28, 0, 0, 0);
    indented->addWidget(line);
    column->addLayout(indented);
  }
  auto* issueRow = new QHBoxLayout;
  issueRow->setContentsMargins(28, 0, 0, 0);
  issueRow->addWidget(m_issue);
  column->addLayout(issueRow);
  layout->addLayout(column);
  layout->addWidget(new core::ui::PavHairline);
}

void ImportRowTile::setStatus(ImportRowStatus status, int line, const std::optional<QString>& issue) {
  m_icon->setStatus(status);
  // The issue is read only behind this test, so needsFix without an issue shows no line. Hiding
  // the label also gives up its place in the layout, and the tile shrinks once the row is fixed.
  const bool shown = status == ImportRowStatus::needsFix && issue;
  if (shown) m_issue->setText(QStringLiteral("Line %1: %2").arg(line).arg(*issue));
  m_issue->setVisible(shown);
}

}  // namespace qv::importing
