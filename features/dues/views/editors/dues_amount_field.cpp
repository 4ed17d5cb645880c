/*
 * Takes a dues amount as text and reads it as cents on request. A formatter on the line edit puts
 * back the previous value when the amount rule refuses an edit; a change of text then recolours
 * the label and reaches the owner's callback. The line edit holds the only copy of the amount, so
 * amountCents parses it anew on each call. One kind of theme event renews font and colours, the
 * other the colours alone.
 */
#include "features/dues/views/editors/dues_amount_field.h"

#include <QBoxLayout>
#include <QShowEvent>
#include <cmath>
#include <memory>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/formatted_editing.h"
#include "core/ui/fields/input_formatters.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/dues_amount.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

// Keeps the value before an edit the dues amount rule refuses.
class DuesAmountFormatter : public ui::InputFormatter {
 public:
  ui::EditValue format(const ui::EditValue& before, const ui::EditValue& proposed) const override {
    // The rule judges the whole text after the edit, so a refused paste leaves no part of itself:
    // "12" with "a" typed after it stays "12".
    return isDuesAmountInput(proposed.text) ? proposed : before;
  }
};

// Shared by the dollar sign and the input, which keeps both at the same size.
core::TextStyle amountStyle(const core::AppTheme& theme) {
  core::TextStyle style = theme.text.displayMedium.withSize(40);
  style.letterSpacing = -0.8;
  return style;
}

}  // namespace

DuesAmountField::DuesAmountField(const QString& label, DuesAmountFieldOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_options(std::move(options)),
      m_label(new ui::ThemedText(label, [](const core::AppTheme& theme) { return theme.pav.monoLabel; })),
      m_dollar(new ui::ThemedText(
          QStringLiteral("$"),
          [](const core::AppTheme& theme) { return amountStyle(theme).withColor(theme.pav.muted); })),
      m_edit(new ui::FieldLineEdit),
      m_note(new ui::ThemedText(
          {},
          [](const core::AppTheme& theme) { return theme.text.bodySmall.withSize(12.5).withColor(theme.pav.muted); },
          {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false})) {
  // Reads the member, since the options parameter has been moved from.
  setObjectName(m_options.key);
  m_label->setUppercase(true);
  m_edit->setFrame(false);
  m_edit->setPlaceholderText(QStringLiteral("0"));
  m_edit->setAccessibleName(label);
  m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  const ui::InputFormatters formatters{std::make_shared<DuesAmountFormatter>()};
  new ui::LineEditFormatting(m_edit, formatters);
  // Set before textChanged is connected, so the starting text isn't reported as a change. The
  // label colour it calls for is set by restyleLabel at the end.
  m_edit->setText(m_options.text);
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { textEdited(text); });
  // Giving focus to the whole field puts it in the input.
  setFocusProxy(m_edit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(m_label);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(m_dollar, 0, Qt::AlignVCenter);
  row->addWidget(m_edit, 1);
  column->addLayout(row);
  column->addWidget(m_note);
  setNote(m_options.note);
  restyleLabel();
}

QString DuesAmountField::text() const { return m_edit->text(); }
// A text that differs from the current one reaches onChanged too, just as typing does, so a
// callback that sets the text must expect to be called again.
void DuesAmountField::setText(const QString& text) { m_edit->setText(text); }
std::optional<qint64> DuesAmountField::amountCents() const { return parseDuesAmount(m_edit->text()); }

void DuesAmountField::setLabel(const QString& label) {
  m_label->setText(label);
  m_edit->setAccessibleName(label);
}

void DuesAmountField::setNote(const QString& note) {
  m_note->setText(note);
  // A hidden note takes no room in the layout.
  m_note->setVisible(!note.isEmpty());
}

QString DuesAmountField::note() const { return m_note->text(); }

void DuesAmountField::restyleLabel() {
  const bool holdsText = !m_edit->text().isEmpty();
  // The lambda keeps the answer from this moment, so the label has to be restyled after each
  // change of text.
  m_label->setStyle([holdsText](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(holdsText ? theme.pav.accent : theme.pav.muted);
  });
}

void DuesAmountField::textEdited(const QString& text) {
  restyleLabel();
  if (m_options.onChanged) m_options.onChanged(text);
}

void DuesAmountField::applyTheme() {
  m_edit->setFont(amountStyle(core::themeOf(this)).font());
  // Keeps the line tall enough for the large digits, rounded up to a whole pixel.
  m_edit->setMinimumHeight(static_cast<int>(std::ceil(amountStyle(core::themeOf(this)).lineHeight())));
  applyColors();
}

void DuesAmountField::applyColors() {
  const core::AppTheme& theme = core::themeOf(this);
  // Starts from the current palette so that roles not set below keep their colours.
  QPalette palette = m_edit->palette();
  palette.setColor(QPalette::Text, theme.scheme.onSurface);
  palette.setColor(QPalette::PlaceholderText, theme.pav.placeholder);
  // Lets whatever lies behind the input show through.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Highlight, ui::withOpacity(theme.scheme.primary, 0.35));
  palette.setColor(QPalette::HighlightedText, theme.scheme.onSurface);
  m_edit->setPalette(palette);
  m_edit->setCaretColor(theme.scheme.primary);
}

bool DuesAmountField::event(QEvent* event) {
  if (core::isPaletteThemeEvent(event)) {
    applyTheme();
  } else if (core::isThemeFrameEvent(event)) {
    applyColors();
  }
  // The base class gets the event in each case, theme events included.
  return ThemeAware<QWidget>::event(event);
}

void DuesAmountField::showEvent(QShowEvent* event) {
  ThemeAware<QWidget>::showEvent(event);
  // Focus is taken on the first show alone; showing the field again later leaves the focus where
  // the user put it.
  if (m_options.autofocus && !m_autofocusDone) {
    m_autofocusDone = true;
    m_edit->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace qv::dues
