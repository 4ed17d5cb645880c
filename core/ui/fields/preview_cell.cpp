/*
 * Shows one value as painted text and swaps itself for an inline editor the first time the value
 * is flagged. setState makes that switch, and m_editor records it: once it is set, painting stops
 * and size hints and geometry come from the editor. Nothing here ever resets it, so the switch
 * goes one way.
 */
#include "core/ui/fields/preview_cell.h"

#include <QPainter>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/import_cell_field.h"

namespace qv::core::ui {

PreviewCell::PreviewCell(const QString& value, bool needsAttention, PreviewCellOptions options, QWidget* parent)
    : QWidget(parent), m_value(value), m_options(std::move(options)) {
  registerAppFonts();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setState(value, needsAttention);
}

void PreviewCell::setState(const QString& value, bool needsAttention) {
  m_value = value;
  if (m_editor) {
    // The editor holds what the user types; only the flag follows.
    m_editor->setFlagged(needsAttention);
    return;
  }
  if (needsAttention) {
    m_editor = new ImportCellField({.text = m_value,
                                    .hint = m_options.hint,
                                    .onChanged = m_options.onChanged,
                                    .flagged = true,
                                    .keyboardType = m_options.keyboardType},
                                   this);
    // Fills the cell at once, since resizeEvent only reaches the editor on later changes of size.
    m_editor->setGeometry(rect());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_editor->show();
    updateGeometry();
  }
  update();
}

// Trimming only decides whether the value is blank; a value with text is shown with its spaces
// intact.
QString PreviewCell::shownText() const { return m_value.trimmed().isEmpty() ? m_options.placeholder : m_value; }

TextStyle PreviewCell::displayStyle() const { return m_options.style.value_or(bodyMediumStyle(this)); }

QSize PreviewCell::sizeHint() const {
  if (m_editor) return m_editor->sizeHint();
  const QSizeF text = measureText(displayStyle(), shownText());
  // Rounded up so that a fraction of a pixel does not clip the text: a width of 40.2 asks for 41.
  return QSize(static_cast<int>(std::ceil(text.width())), static_cast<int>(std::ceil(text.height())));
}

QSize PreviewCell::minimumSizeHint() const {
  if (m_editor) return m_editor->minimumSizeHint();
  // A width of 0 lets a layout squeeze the text as far as it likes, but never its height.
  return QSize(0, sizeHint().height());
}

void PreviewCell::resizeEvent(QResizeEvent*) {
  if (m_editor) m_editor->setGeometry(rect());
}

void PreviewCell::paintEvent(QPaintEvent*) {
  if (m_editor) return;
  QPainter painter(this);
  paintText(painter, rect(), displayStyle(), shownText());
}

}  // namespace qv::core::ui
