/*
 * Lays out the preview of an import once and afterwards changes only what a fix can change. The
 * constructor places the title, header, list and note, but leaves the title empty; the counts line
 * and the submit button do not exist until the first setSummary(), so countsLine() and
 * submitButton() are null before it. Later calls write into the same widgets, and only a submit
 * button that gains or loses its action is replaced. The list comes from the caller and handles
 * its own rows.
 */
#include "features/import/views/import_preview.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/import_row_list.h"

namespace qv::importing {

namespace {

using core::AppTheme;
using core::ui::ThemedText;

// The part about fixes is left out at zero: 1 and 2 give "1 READY · 2 NEEDS A FIX", while 3 and 0
// give just "3 READY".
std::vector<core::ui::EyebrowSegment> countSegments(int ready, int needsFix) {
  std::vector<core::ui::EyebrowSegment> segments{
      {QStringLiteral("%1 READY").arg(ready), [](const AppTheme& theme) { return theme.pav.accent; }}};
  if (needsFix > 0) {
    segments.push_back({QString::fromUtf8(" · "), [](const AppTheme& theme) { return theme.pav.muted; }});
    segments.push_back(
        {QStringLiteral("%1 NEEDS A FIX").arg(needsFix), [](const AppTheme& theme) { return theme.scheme.error; }});
  }
  return segments;
}

// Takes a widget out of the view now and deletes it later from the event loop, so code of its own
// that is still running can finish. Leaving the parent at once means that a search by object name
// finds only its successor. Null is accepted, as there is no old button the first time.
void retire(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace

std::optional<QString> importLimitText(int count, int limit, const QString& noun) {
  if (count <= limit) return std::nullopt;
  // Each arg() fills the lowest placeholder left, so the calls have to stay in this order: 200,
  // "players", 201.
  return QStringLiteral(
             "One import can add at most %1 %2 - this file has %3. Split it into smaller files and import "
             "each one.")
      .arg(limit)
      .arg(noun)
      .arg(count);
}

// `wide` is settled here for the life of the preview, so a switch of layout needs a new one.
// `widths` and `titles` are used only when wide. `rows` must not be null; adding it to the layout
// makes it a child of this widget.
ImportPreview::ImportPreview(bool wide, std::optional<QString> fileName, std::optional<QString> unknownColumns,
                             QString note, const std::vector<std::optional<double>>& widths, const QStringList& titles,
                             ImportRowList* rows, QWidget* parent)
    : QWidget(parent), m_rows(rows) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* top = new QHBoxLayout;
  m_titleColumn = new QVBoxLayout;
  m_titleColumn->setSpacing(6);
  m_title = new ThemedText(
      QString(), [wide](const AppTheme& theme) { return wide ? theme.text.displaySmall : theme.text.headlineSmall; });
  m_title->setObjectName(QStringLiteral("previewTitle"));
  m_titleColumn->addWidget(m_title);
  top->addLayout(m_titleColumn, 1);
  if (fileName) {
    auto* name = new ThemedText(*fileName,
                                [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); });
    name->setObjectName(QStringLiteral("fileName"));
    top->addWidget(name, 0, Qt::AlignTop);
  }
  column->addLayout(top);
  if (unknownColumns) {
    auto* unknown = new ThemedText(
        *unknownColumns, [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); },
        {.maxLines = 0});
    unknown->setObjectName(QStringLiteral("unknownColumns"));
    column->addWidget(unknown);
  }

  if (wide) {
    m_header = new core::ui::SortableHeaderRow(titles, widths, {});
    m_header->setObjectName(QStringLiteral("headerRow"));
    // The header gets a layout to itself, so that its right margin can change without moving
    // anything else.
    auto* header = new QHBoxLayout;
    header->addWidget(m_header);
    column->addLayout(header);
    // The rows lose the scroll bar's width while it shows: the header's
    // columns give it up too, so they stay over the rows' cells.
    QScrollBar* bar = m_rows->verticalScrollBar();
    // The bar is needed only when its range is not empty: 0 to 0 gives no margin, 0 to 500 gives
    // the bar's width. With `this` as context the connection ends with the preview.
    connect(bar, &QScrollBar::rangeChanged, this, [header, bar](int minimum, int maximum) {
      header->setContentsMargins(0, 0, maximum > minimum ? bar->sizeHint().width() : 0, 0);
    });
  }
  column->addWidget(m_rows, 1);

  column->addWidget(new core::ui::PavHairline);
  m_overLimit = new ThemedText(QString(),
                               [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.scheme.error); },
                               {.maxLines = 0});
  m_overLimit->setObjectName(QStringLiteral("overLimit"));
  m_overLimit->hide();
  column->addWidget(m_overLimit);
  m_bottom = new QHBoxLayout;
  m_bottom->setSpacing(16);
  auto* noteText = new ThemedText(
      note, [](const AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); }, {.maxLines = 0});
  noteText->setObjectName(QStringLiteral("note"));
  // The note takes the spare width, which pushes the button setSummary() adds later to the right
  // edge.
  m_bottom->addWidget(noteText, 1);
  column->addLayout(m_bottom);
}

// A fix changes a count or a label at most: those change in place, so that
// a keystroke lays out nothing new.
void ImportPreview::setSummary(ImportPreviewSummary summary) {
  m_title->setText(summary.title);
  const std::pair<int, int> counts{summary.readyCount, summary.needsFixCount};
  if (!m_counts) {
    m_counts = new core::ui::PavEyebrow(countSegments(counts.first, counts.second));
    m_counts->setObjectName(QStringLiteral("countsLine"));
    m_titleColumn->addWidget(m_counts);
  } else if (counts != m_shownCounts) {
    m_counts->setSegments(countSegments(counts.first, counts.second));
  }
  m_shownCounts = counts;
  m_overLimit->setText(summary.overLimitText.value_or(QString()));
  m_overLimit->setVisible(summary.overLimitText.has_value());
  // Too many rows win over a given action: the button is then built without one and shows
  // disabled.
  const std::function<void()> action = summary.overLimitText ? std::function<void()>() : summary.submit;
  // A button keeps the action it was built with, and only its label is renewed here. The submit of
  // each summary therefore has to do the same thing, reading the current rows when it runs.
  if (m_submit && bool(action) == m_submits) {
    m_submit->setLabel(summary.submitLabel);
    return;
  }
  // Replaced, not deleted: the old button may be running its own click.
  retire(m_submit);
  m_submit = new core::ui::PavButton(summary.submitLabel, action, {.key = QStringLiteral("submit"), .height = 46});
  m_submits = bool(action);
  m_bottom->addWidget(m_submit);
}

}  // namespace qv::importing
