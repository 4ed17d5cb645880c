/*
 * Draws a rounded outline around a frameless line edit that does the text handling. After
 * construction the options still hold the flag and the callback, while the current text lives in
 * the editor. Theme events lead to applyTheme or applyColors, and the outline colour is looked up
 * at paint time, so a repaint is enough when the flag changes.
 */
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
    : QWidget(parent), m_options(std::move(options)), m_edit(new FieldLineEdit(this)) {
  registerAppFonts();
  m_edit->setFrame(false);
  m_edit->setTextMargins(0, 0, 0, 0);
  m_edit->setPlaceholderText(m_options.hint);
  m_edit->setInputMethodHints(keyboardHints(m_options.keyboardType));
  // Attached before setText, so the starting text is held to kMaxLength as well. The line edit is
  // its parent and deletes it.
  new LineEditFormatting(m_edit, {std::make_shared<LengthLimitFormatter>(kMaxLength)});
  m_edit->setText(m_options.text);
  // textEdited reports the user's edits and not setText, so the initial text does not reach
  // onChanged.
  connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (m_options.onChanged) m_options.onChanged(text);
  });
  setFocusProxy(m_edit);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  applyTheme();
}

QString ImportCellField::text() const { return m_edit->text(); }

void ImportCellField::setFlagged(bool flagged) {
  if (flagged == m_options.flagged) return;
  m_options.flagged = flagged;
  update();
}

QColor ImportCellField::borderColor() const {
  const AppTheme& theme = themeOf(this);
  return m_options.flagged ? theme.scheme.error : theme.pav.ruleStrong;
}

void ImportCellField::applyTheme() {
  m_edit->setFont(bodyMediumStyle(this).withSize(kTextSize).font());
  applyColors();
  // The height in sizeHint follows the editor's font, and the vertical policy is Fixed, so the
  // layout must ask again after a font change.
  updateGeometry();
}

void ImportCellField::applyColors() {
  const TextStyle style = bodyMediumStyle(this).withSize(kTextSize);
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Text, style.color);
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::PlaceholderText, pavThemeOf(this).placeholder);
  palette.setColor(QPalette::Highlight, withOpacity(primaryColor(this), 0.35));
  // The highlight is translucent, so selected text can keep its normal colour.
  palette.setColor(QPalette::HighlightedText, style.color);
  m_edit->setPalette(palette);
  m_edit->setCaretColor(primaryColor(this));
  update();
}

QSize ImportCellField::sizeHint() const { return QSize(160, m_edit->sizeHint().height() + 2 * kPaddingV); }

QSize ImportCellField::minimumSizeHint() const { return QSize(kNarrowest, sizeHint().height()); }

void ImportCellField::resizeEvent(QResizeEvent*) {
  // Less QLineEdit's own two pixels before its text.
  const int left = kPaddingH - 2;
  // At a width of 160 the editor starts at 8 and is 142 wide. The clamps keep its size from going
  // negative in a tiny cell.
  m_edit->setGeometry(left, kPaddingV, std::max(0, width() - left - kPaddingH), std::max(0, height() - 2 * kPaddingV));
}

bool ImportCellField::event(QEvent* event) {
  if (isPaletteThemeEvent(event)) {
    applyTheme();
  } else if (isThemeFrameEvent(event)) {
    applyColors();
  }
  return QWidget::event(event);
}

void ImportCellField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(borderColor(), kBorder));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so half of 1.5, that is 0.75, is taken off each side to keep the
  // whole stroke inside the widget.
  const double inset = kBorder / 2;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
}

}  // namespace qv::core::ui
