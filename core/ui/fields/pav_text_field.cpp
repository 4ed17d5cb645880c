/*
 * Builds a labelled text field around a line edit, or a growing plain text edit when more than one
 * line is allowed. The child editor holds and edits the text, while the field paints the label,
 * hint, underline and note around it. Editor changes pass through the formatters and then go out
 * through onChanged and textChanged. Size hints, child placement and painting each add up the same
 * row heights, so a change to the vertical layout has to be made in heightForWidth, resizeEvent
 * and paintEvent together.
 */
#include "core/ui/fields/pav_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/formatted_editing.h"
#include "core/ui/fields/labelled_field_metrics.h"

namespace qv::core::ui {

namespace {

constexpr double kNoteGap = 6;
constexpr double kNoteSize = 12.5;
constexpr int kTrailingMin = 24;
constexpr int kTrailingGap = 8;
constexpr int kLineEditMargin = 2;  // QLineEdit's own, before the text

Qt::InputMethodHints inputHints(PavKeyboardType type, bool obscured, PavCapitalization capitalization) {
  Qt::InputMethodHints hints = keyboardHints(type);
  // Besides hiding the text, these ask the input method not to store it or offer it as a
  // prediction.
  if (obscured) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  if (capitalization == PavCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
  if (capitalization == PavCapitalization::characters) hints |= Qt::ImhPreferUppercase;
  return hints;
}

TextStyle noteStyle(const QWidget* w) {
  return bodySmallStyle(w).withSize(kNoteSize).withColor(pavThemeOf(w).placeholder);
}

TextStyle hintStyle(const QWidget* w) { return bodyLargeStyle(w).withColor(pavThemeOf(w).placeholder); }

// Used both to measure the note and to paint it, so the height reserved fits the lines drawn.
constexpr TextLayoutOptions kWrapped{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

}  // namespace

PavTextField::PavTextField(const QString& label, PavTextFieldOptions options, QWidget* parent)
    : QWidget(parent), m_label(label), m_options(std::move(options)) {
  registerAppFonts();
  if (!m_options.key.isEmpty()) setObjectName(m_options.key);
  // Has to come before buildEditor, which compares maxLines with 1 to choose the editor: a 0 or a
  // negative number then gives a one-line field.
  m_options.maxLines = std::max(1, m_options.maxLines);
  buildEditor();
  // Needs the editor that buildEditor has just created.
  applyTheme();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The note wraps, so a narrower field may need to be taller.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (m_options.trailing) {
    // The field becomes the parent, so it deletes the trailing widget along with itself.
    m_options.trailing->setParent(this);
    m_options.trailing->setMinimumSize(kTrailingMin, kTrailingMin);
  }
}

PavKeyboardType PavTextField::keyboardType() const {
  if (m_options.keyboardType) return *m_options.keyboardType;
  return m_options.maxLines == 1 ? PavKeyboardType::text : PavKeyboardType::multiline;
}

// An explicit limit wins. After that the email type and obscured text come before the line count,
// so a multi-line email field still gets kEmailOrSecretLimit.
int PavTextField::maxLength() const {
  if (m_options.maxLength) return *m_options.maxLength;
  if (keyboardType() == PavKeyboardType::emailAddress || m_options.obscured) return kEmailOrSecretLimit;
  return m_options.maxLines == 1 ? kSingleLineLimit : kMultiLineLimit;
}

// Limits the lines the text may contain. It is separate from maxLines, which sets how many are
// visible before the editor scrolls.
std::optional<int> PavTextField::maxLinesLimit() const {
  if (m_options.maxLines == 1) return std::nullopt;
  return kLineLimit;
}

// buildEditor creates one of the two editors, and the other pointer stays null; the rest of the
// class tells the modes apart by that.
QWidget* PavTextField::editor() const {
  if (m_line) return m_line;
  return m_plain;
}

void PavTextField::buildEditor() {
  InputFormatters formatters{std::make_shared<LengthLimitFormatter>(maxLength())};
  if (const auto lines = maxLinesLimit()) formatters.push_back(std::make_shared<MaxLinesFormatter>(*lines));
  // The extra formatters go last, so they are handed text that has already been through the length
  // and line limits.
  formatters.insert(formatters.end(), m_options.extraFormatters.begin(), m_options.extraFormatters.end());

  QWidget* edit = nullptr;
  if (m_options.maxLines == 1) {
    m_line = new FieldLineEdit(this);
    m_line->setFrame(false);
    m_line->setTextMargins(0, 0, 0, 0);
    if (m_options.obscured) m_line->setEchoMode(QLineEdit::Password);
    // Attached before setText, so the initial text goes through the formatters.
    new LineEditFormatting(m_line, formatters);
    m_line->setText(m_options.text);
    // Connected after setText, so the initial text is not reported as a change.
    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (m_options.onChanged) m_options.onChanged(text);
      emit textChanged(text);
      update();
    });
    connect(m_line, &QLineEdit::returnPressed, this, &PavTextField::submit);
    edit = m_line;
  } else {
    m_plain = new FieldTextEdit(this);
    m_plain->setFrameShape(QFrame::NoFrame);
    // Without this margin the text starts at the editor's left edge, in line with the label and
    // the painted hint.
    m_plain->document()->setDocumentMargin(0);
    m_plain->viewport()->setAutoFillBackground(false);
    m_plain->setTabChangesFocus(true);
    // The editor grows to maxLines and then scrolls with the cursor.
    m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_plain->setPlainText(m_options.text);
    // The text loaded above becomes the value the first edit is compared with. Slots run in the
    // order they were connected, so this one corrects an edit before the handler below reads the
    // text.
    new PlainTextFormatting(m_plain, formatters);
    connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
      const QString text = m_plain->toPlainText();
      if (m_options.onChanged) m_options.onChanged(text);
      emit textChanged(text);
      update();
    });
    // The editor grows with its lines up to maxLines.
    connect(m_plain->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
      updateGeometry();
      // The layout may leave the field's size as it is, and then no resize event would come, so
      // the editor is placed again directly. The null is allowed because resizeEvent does not use
      // its argument; keep it that way.
      resizeEvent(nullptr);
    });
    edit = m_plain;
  }
  edit->setAccessibleName(labelText());
  edit->setInputMethodHints(inputHints(keyboardType(), m_options.obscured, m_options.capitalization));
  // The filter sees the editor's focus changes, which the underline depends on, and its Return
  // key.
  edit->installEventFilter(this);
  setFocusProxy(edit);
}

void PavTextField::applyTheme() {
  // The font goes first because editorHeight measures with it, and updateGeometry then lets the
  // layout pick up the new height.
  editor()->setFont(fieldTextStyle(m_options.scale, this).font());
  applyColors();
  updateGeometry();
}

void PavTextField::applyColors() {
  const TextStyle style = fieldTextStyle(m_options.scale, this);
  QWidget* edit = editor();
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, style.color);
  palette.setColor(QPalette::Base, Qt::transparent);
  // A clear Base and Window let the field's own background show through the editor.
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Highlight, withOpacity(primaryColor(this), 0.35));
  palette.setColor(QPalette::HighlightedText, style.color);
  edit->setPalette(palette);
  if (m_line) m_line->setCaretColor(primaryColor(this));
  if (m_plain) m_plain->setCaretColor(primaryColor(this));
  update();
}

QString PavTextField::text() const { return m_line ? m_line->text() : m_plain->toPlainText(); }

// Fires the same change signals as typing, so the formatters run and onChanged hears of it. In a
// multi-line field, text over the line limit is refused whole and the old text stays.
void PavTextField::setText(const QString& text) {
  if (m_line) {
    m_line->setText(text);
  } else {
    m_plain->setPlainText(text);
  }
}

void PavTextField::setHint(const QString& hint) {
  if (hint == m_options.hint) return;
  m_options.hint = hint;
  update();
}

void PavTextField::setLabel(const QString& label) {
  if (label == m_label) return;
  m_label = label;
  // A custom label style or a theme does not change here, but the label's owner may rely on a
  // fresh layout pass along with the repaint.
  updateGeometry();
  update();
}

void PavTextField::submit() {
  // The callback gets the text before the focus moves. The newline action leaves the focus where
  // it is.
  if (m_options.onSubmitted) m_options.onSubmitted(text());
  if (m_options.inputAction == PavInputAction::next) {
    focusNextChild();
  } else if (m_options.inputAction == PavInputAction::done) {
    editor()->clearFocus();
  }
}

bool PavTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    // The event has not reached the editor yet, but update only schedules the paint, which then
    // finds the new focus state.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    // Multi-line fields take Return as a line break only for the new-line action.
    if (m_plain && event->type() == QEvent::KeyPress && m_options.inputAction != PavInputAction::newline) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Return with Shift or another modifier goes on to the editor. One-line fields do not need
      // this branch, as returnPressed already calls submit.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        submit();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

TextStyle PavTextField::labelTextStyle() const {
  const AppTheme& theme = themeOf(this);
  if (m_options.labelStyle) return m_options.labelStyle(theme);
  return theme.pav.monoLabel.withColor(theme.pav.accent);
}

double PavTextField::labelHeight() const { return labelTextStyle().lineHeight(); }

int PavTextField::editorHeight() const {
  const double lineHeight = fieldTextStyle(m_options.scale, this).lineHeight();
  if (m_line) return std::max(static_cast<int>(std::ceil(lineHeight)), m_line->sizeHint().height());
  // The plain text layout gives its document height in lines, not pixels.
  const double lines = m_plain->document()->documentLayout()->documentSize().height();
  // With maxLines 5, three lines at a spacing of 18.4 give 55.2, rounded up to 56; eight lines are
  // shown as five, and the editor scrolls.
  const double shown = std::clamp(lines, 1.0, double(m_options.maxLines));
  return static_cast<int>(std::ceil(shown * QFontMetricsF(m_plain->font()).lineSpacing()));
}

double PavTextField::noteHeight(int width) const {
  if (m_options.note.isEmpty()) return 0;
  return kNoteGap + measureText(noteStyle(this), m_options.note, width, kWrapped).height();
}

int PavTextField::trailingWidth() const {
  if (!m_options.trailing) return 0;
  // A trailing widget that asks for 20 is counted as 24, plus the gap of 8, so the editor gives up
  // 32.
  return std::max(kTrailingMin, m_options.trailing->sizeHint().width()) + kTrailingGap;
}

int PavTextField::heightForWidth(int width) const {
  const double bottom = themeOf(this).components.textFieldBottomPadding;
  // A trailing widget holds the row at 24 or more: an editor 20 high then sits in a row of 24.
  const double row = std::max(editorHeight(), m_options.trailing ? kTrailingMin : 0);
  return static_cast<int>(std::ceil(labelHeight() + kFieldLabelGap + row + bottom + noteHeight(width)));
}

QSize PavTextField::sizeHint() const {
  const int width = 280;
  return QSize(width, heightForWidth(width));
}

QSize PavTextField::minimumSizeHint() const { return QSize(kFieldNarrowest, sizeHint().height()); }

void PavTextField::resizeEvent(QResizeEvent*) {
  const int top = static_cast<int>(std::ceil(labelHeight() + kFieldLabelGap));
  const int row = std::max(editorHeight(), m_options.trailing ? kTrailingMin : 0);
  const int trailing = trailingWidth();
  // QLineEdit keeps a fixed margin before its text; moving it out lines the
  // text up with the label.
  const int inset = m_line ? kLineEditMargin : 0;
  // With a width of 280 and 32 for the trailing part, a line edit starts at -2 and is 250 wide, so
  // its right edge stays at 248. The shorter editor is centred in the row.
  editor()->setGeometry(-inset, top + (row - editorHeight()) / 2, std::max(0, width() - trailing + inset),
                        editorHeight());
  if (m_options.trailing) {
    const QSize size = m_options.trailing->sizeHint().expandedTo(QSize(kTrailingMin, kTrailingMin));
    m_options.trailing->setGeometry(width() - size.width(), top + (row - size.height()) / 2, size.width(),
                                    size.height());
  }
}

void PavTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_options.autofocus && !m_autofocusDone) {
    // Set once, so hiding and showing the field again does not take the focus back.
    m_autofocusDone = true;
    // Typing at once goes on from the text it holds (a one-line field's
    // caret is already there).
    if (m_plain) m_plain->moveCursor(QTextCursor::End);
    editor()->setFocus(Qt::OtherFocusReason);
  }
}

bool PavTextField::event(QEvent* event) {
  if (isPaletteThemeEvent(event)) {
    applyTheme();
  } else if (isThemeFrameEvent(event)) {
    applyColors();
  }
  return QWidget::event(event);
}

void PavTextField::paintEvent(QPaintEvent*) {
  const AppTheme& theme = themeOf(this);
  QPainter painter(this);
  paintText(painter, QRectF(0, 0, width(), labelHeight()), labelTextStyle(), labelText());

  const QRect edit = editor()->geometry();
  // The field paints the hint itself, inside the editor's rectangle, which shows because the
  // editor's background is transparent.
  if (text().isEmpty() && !m_options.hint.isEmpty()) {
    // The hint stands where typed text would: a centred line centres it too.
    const double inset = m_line ? kLineEditMargin : 0;
    const Qt::Alignment vertical = m_line ? Qt::AlignVCenter : Qt::AlignTop;
    const Qt::Alignment horizontal = m_line ? m_line->alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    paintText(painter, QRectF(edit).adjusted(inset, 0, -inset, 0), hintStyle(this), m_options.hint,
              {.alignment = horizontal | vertical});
  }

  const int row = std::max(editorHeight(), m_options.trailing ? kTrailingMin : 0);
  // The lower edge of the underline. The thickness is taken off above it, so a thicker focused
  // line grows upwards and the note below does not move.
  const double lineY = std::ceil(labelHeight() + kFieldLabelGap) + row + theme.components.textFieldBottomPadding;
  const bool focused = editor()->hasFocus();
  const double thickness = focused ? theme.components.textFieldFocusedBorder : 1.0;
  painter.fillRect(QRectF(0, lineY - thickness, width(), thickness),
                   focused ? theme.scheme.primary : theme.scheme.outline);

  if (!m_options.note.isEmpty()) {
    paintText(painter, QRectF(0, lineY + kNoteGap, width(), height() - lineY - kNoteGap), noteStyle(this),
              m_options.note, kWrapped);
  }
}

}  // namespace qv::core::ui
