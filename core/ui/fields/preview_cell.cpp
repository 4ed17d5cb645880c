#include "core/ui/fields/preview_cell.h"

#include <QPainter>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/import_cell_field.h"

namespace qv::core::ui {

PreviewCell::PreviewCell(const QString& value, bool needsAttention, PreviewCellOptions options, QWidget* parent)
    : QWidget(parent), value_(value), options_(std::move(options)) {
  registerAppFonts();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setState(value, needsAttention);
}

void PreviewCell::setState(const QString& value, bool needsAttention) {
  value_ = value;
  if (editor_) {
    // The editor holds what the user types; only the flag follows.
    editor_->setFlagged(needsAttention);
    return;
  }
  if (needsAttention) {
    editor_ = new ImportCellField({.text = value_,
                                   .hint = options_.hint,
                                   .onChanged = options_.onChanged,
                                   .flagged = true,
                                   .keyboardType = options_.keyboardType},
                                  this);
    editor_->setGeometry(rect());
    editor_->show();
    updateGeometry();
  }
  update();
}

QString PreviewCell::shownText() const { return value_.trimmed().isEmpty() ? options_.placeholder : value_; }

TextStyle PreviewCell::displayStyle() const { return options_.style.value_or(bodyMediumStyle(this)); }

QSize PreviewCell::sizeHint() const {
  if (editor_) return editor_->sizeHint();
  const QSizeF text = measureText(displayStyle(), shownText());
  return QSize(static_cast<int>(std::ceil(text.width())), static_cast<int>(std::ceil(text.height())));
}

QSize PreviewCell::minimumSizeHint() const {
  if (editor_) return editor_->minimumSizeHint();
  return QSize(0, sizeHint().height());
}

void PreviewCell::resizeEvent(QResizeEvent*) {
  if (editor_) editor_->setGeometry(rect());
}

void PreviewCell::paintEvent(QPaintEvent*) {
  if (editor_) return;
  QPainter painter(this);
  paintText(painter, rect(), displayStyle(), shownText());
}

}  // namespace qv::core::ui
