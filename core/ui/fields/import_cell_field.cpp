#include "core/ui/fields/import_cell_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/formatted_editing.h"

namespace qv::core::ui {

namespace {

constexpr int kPaddingH = 10;
constexpr int kPaddingV = 8;
constexpr double kBorder = 1.5;
constexpr double kRadius = 8;
constexpr double kTextSize = 13;
constexpr int kNarrowest = 60;

}  // namespace

ImportCellField::ImportCellField(ImportCellFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), edit_(new FieldLineEdit(this)) {
  registerAppFonts();
  edit_->setFrame(false);
  edit_->setTextMargins(0, 0, 0, 0);
  edit_->setPlaceholderText(options_.hint);
  edit_->setInputMethodHints(keyboardHints(options_.keyboardType));
  new LineEditFormatting(edit_, {std::make_shared<LengthLimitFormatter>(kMaxLength)});
  edit_->setText(options_.text);
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (options_.onChanged) options_.onChanged(text);
  });
  setFocusProxy(edit_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  applyTheme();
}

QString ImportCellField::text() const { return edit_->text(); }

void ImportCellField::setFlagged(bool flagged) {
  if (flagged == options_.flagged) return;
  options_.flagged = flagged;
  update();
}

QColor ImportCellField::borderColor() const {
  const AppTheme& theme = themeOf(this);
  return options_.flagged ? theme.scheme.error : theme.pav.ruleStrong;
}

void ImportCellField::applyTheme() {
  const TextStyle style = bodyMediumStyle(this).withSize(kTextSize);
  edit_->setFont(style.font());
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, style.color);
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::PlaceholderText, pavThemeOf(this).placeholder);
  palette.setColor(QPalette::Highlight, withOpacity(primaryColor(this), 0.35));
  palette.setColor(QPalette::HighlightedText, style.color);
  edit_->setPalette(palette);
  edit_->setCaretColor(primaryColor(this));
  updateGeometry();
  update();
}

QSize ImportCellField::sizeHint() const {
  return QSize(160, edit_->sizeHint().height() + 2 * kPaddingV);
}

QSize ImportCellField::minimumSizeHint() const { return QSize(kNarrowest, sizeHint().height()); }

void ImportCellField::resizeEvent(QResizeEvent*) {
  // Less QLineEdit's own two pixels before its text.
  const int left = kPaddingH - 2;
  edit_->setGeometry(left, kPaddingV, std::max(0, width() - left - kPaddingH), std::max(0, height() - 2 * kPaddingV));
}

bool ImportCellField::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    applyTheme();
  }
  return QWidget::event(event);
}

void ImportCellField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(borderColor(), kBorder));
  painter.setBrush(Qt::NoBrush);
  const double inset = kBorder / 2;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
}

}  // namespace qv::core::ui
