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

namespace qv::core::ui {

namespace {

constexpr double kLabelGap = 6;
constexpr double kNoteGap = 6;
constexpr double kNoteSize = 12.5;
constexpr int kTrailingMin = 24;
constexpr int kTrailingGap = 8;
constexpr int kNarrowest = 120;
constexpr int kLineEditMargin = 2;  // QLineEdit's own, before the text

Qt::InputMethodHints inputHints(PavKeyboardType type, bool obscured, PavCapitalization capitalization) {
  Qt::InputMethodHints hints = keyboardHints(type);
  if (obscured) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  if (capitalization == PavCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
  if (capitalization == PavCapitalization::characters) hints |= Qt::ImhPreferUppercase;
  return hints;
}

TextStyle noteStyle(const QWidget* w) {
  return bodySmallStyle(w).withSize(kNoteSize).withColor(pavThemeOf(w).placeholder);
}

TextStyle hintStyle(const QWidget* w) { return bodyLargeStyle(w).withColor(pavThemeOf(w).placeholder); }

constexpr TextLayoutOptions kWrapped{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false};

}  // namespace

PavTextField::PavTextField(const QString& label, PavTextFieldOptions options, QWidget* parent)
    : QWidget(parent), label_(label), options_(std::move(options)) {
  registerAppFonts();
  if (!options_.key.isEmpty()) setObjectName(options_.key);
  options_.maxLines = std::max(1, options_.maxLines);
  buildEditor();
  applyTheme();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (options_.trailing) {
    options_.trailing->setParent(this);
    options_.trailing->setMinimumSize(kTrailingMin, kTrailingMin);
  }
}

PavKeyboardType PavTextField::keyboardType() const {
  if (options_.keyboardType) return *options_.keyboardType;
  return options_.maxLines == 1 ? PavKeyboardType::text : PavKeyboardType::multiline;
}

int PavTextField::maxLength() const {
  if (options_.maxLength) return *options_.maxLength;
  if (keyboardType() == PavKeyboardType::emailAddress || options_.obscured) return kEmailOrSecretLimit;
  return options_.maxLines == 1 ? kSingleLineLimit : kMultiLineLimit;
}

std::optional<int> PavTextField::maxLinesLimit() const {
  if (options_.maxLines == 1) return std::nullopt;
  return kLineLimit;
}

QWidget* PavTextField::editor() const {
  if (line_) return line_;
  return plain_;
}

void PavTextField::buildEditor() {
  InputFormatters formatters{std::make_shared<LengthLimitFormatter>(maxLength())};
  if (const auto lines = maxLinesLimit()) formatters.push_back(std::make_shared<MaxLinesFormatter>(*lines));
  formatters.insert(formatters.end(), options_.extraFormatters.begin(), options_.extraFormatters.end());

  QWidget* edit = nullptr;
  if (options_.maxLines == 1) {
    line_ = new FieldLineEdit(this);
    line_->setFrame(false);
    line_->setTextMargins(0, 0, 0, 0);
    if (options_.obscured) line_->setEchoMode(QLineEdit::Password);
    new LineEditFormatting(line_, formatters);
    line_->setText(options_.text);
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (options_.onChanged) options_.onChanged(text);
      emit textChanged(text);
      update();
    });
    connect(line_, &QLineEdit::returnPressed, this, &PavTextField::submit);
    edit = line_;
  } else {
    plain_ = new FieldTextEdit(this);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->document()->setDocumentMargin(0);
    plain_->viewport()->setAutoFillBackground(false);
    plain_->setTabChangesFocus(true);
    // The editor grows to maxLines and then scrolls with the cursor.
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->setPlainText(options_.text);
    new PlainTextFormatting(plain_, formatters);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      const QString text = plain_->toPlainText();
      if (options_.onChanged) options_.onChanged(text);
      emit textChanged(text);
      update();
    });
    // The editor grows with its lines up to maxLines.
    connect(plain_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] {
              updateGeometry();
              resizeEvent(nullptr);
            });
    edit = plain_;
  }
  edit->setAccessibleName(labelText());
  edit->setInputMethodHints(inputHints(keyboardType(), options_.obscured, options_.capitalization));
  edit->installEventFilter(this);
  setFocusProxy(edit);
}

void PavTextField::applyTheme() {
  const TextStyle style = fieldTextStyle(options_.scale, this);
  QWidget* edit = editor();
  edit->setFont(style.font());
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, style.color);
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Highlight, withOpacity(primaryColor(this), 0.35));
  palette.setColor(QPalette::HighlightedText, style.color);
  edit->setPalette(palette);
  if (line_) line_->setCaretColor(primaryColor(this));
  if (plain_) plain_->setCaretColor(primaryColor(this));
  updateGeometry();
  update();
}

QString PavTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void PavTextField::setText(const QString& text) {
  if (line_) {
    line_->setText(text);
  } else {
    plain_->setPlainText(text);
  }
}

void PavTextField::submit() {
  if (options_.onSubmitted) options_.onSubmitted(text());
  if (options_.inputAction == PavInputAction::next) {
    focusNextChild();
  } else if (options_.inputAction == PavInputAction::done) {
    editor()->clearFocus();
  }
}

bool PavTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    // Multi-line fields take Return as a line break only for the new-line action.
    if (plain_ && event->type() == QEvent::KeyPress && options_.inputAction != PavInputAction::newline) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        submit();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

double PavTextField::labelHeight() const { return pavThemeOf(this).monoLabel.lineHeight(); }

int PavTextField::editorHeight() const {
  const double lineHeight = fieldTextStyle(options_.scale, this).lineHeight();
  if (line_) return std::max(static_cast<int>(std::ceil(lineHeight)), line_->sizeHint().height());
  const double lines = plain_->document()->documentLayout()->documentSize().height();
  const double shown = std::clamp(lines, 1.0, double(options_.maxLines));
  return static_cast<int>(std::ceil(shown * QFontMetricsF(plain_->font()).lineSpacing()));
}

double PavTextField::noteHeight(int width) const {
  if (options_.note.isEmpty()) return 0;
  return kNoteGap + measureText(noteStyle(this), options_.note, width, kWrapped).height();
}

int PavTextField::trailingWidth() const {
  if (!options_.trailing) return 0;
  return std::max(kTrailingMin, options_.trailing->sizeHint().width()) + kTrailingGap;
}

int PavTextField::heightForWidth(int width) const {
  const double bottom = themeOf(this).components.textFieldBottomPadding;
  const double row = std::max(editorHeight(), options_.trailing ? kTrailingMin : 0);
  return static_cast<int>(std::ceil(labelHeight() + kLabelGap + row + bottom + noteHeight(width)));
}

QSize PavTextField::sizeHint() const {
  const int width = 280;
  return QSize(width, heightForWidth(width));
}

QSize PavTextField::minimumSizeHint() const { return QSize(kNarrowest, sizeHint().height()); }

void PavTextField::resizeEvent(QResizeEvent*) {
  const int top = static_cast<int>(std::ceil(labelHeight() + kLabelGap));
  const int row = std::max(editorHeight(), options_.trailing ? kTrailingMin : 0);
  const int trailing = trailingWidth();
  // QLineEdit keeps a fixed margin before its text; moving it out lines the
  // text up with the label.
  const int inset = line_ ? kLineEditMargin : 0;
  editor()->setGeometry(-inset, top + (row - editorHeight()) / 2, std::max(0, width() - trailing + inset),
                        editorHeight());
  if (options_.trailing) {
    const QSize size = options_.trailing->sizeHint().expandedTo(QSize(kTrailingMin, kTrailingMin));
    options_.trailing->setGeometry(width() - size.width(), top + (row - size.height()) / 2, size.width(), size.height());
  }
}

void PavTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (options_.autofocus && !autofocusDone_) {
    autofocusDone_ = true;
    editor()->setFocus(Qt::OtherFocusReason);
  }
}

bool PavTextField::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    applyTheme();
  }
  return QWidget::event(event);
}

void PavTextField::paintEvent(QPaintEvent*) {
  const AppTheme& theme = themeOf(this);
  QPainter painter(this);
  const TextStyle label = theme.pav.monoLabel.withColor(theme.pav.accent);
  paintText(painter, QRectF(0, 0, width(), labelHeight()), label, labelText());

  const QRect edit = editor()->geometry();
  if (text().isEmpty() && !options_.hint.isEmpty()) {
    const double inset = line_ ? kLineEditMargin : 0;
    const Qt::Alignment vertical = line_ ? Qt::AlignVCenter : Qt::AlignTop;
    paintText(painter, QRectF(edit).adjusted(inset, 0, 0, 0), hintStyle(this), options_.hint,
              {.alignment = Qt::AlignLeft | vertical});
  }

  const int row = std::max(editorHeight(), options_.trailing ? kTrailingMin : 0);
  const double lineY = std::ceil(labelHeight() + kLabelGap) + row + theme.components.textFieldBottomPadding;
  const bool focused = editor()->hasFocus();
  const double thickness = focused ? theme.components.textFieldFocusedBorder : 1.0;
  painter.fillRect(QRectF(0, lineY - thickness, width(), thickness), focused ? theme.scheme.primary : theme.scheme.outline);

  if (!options_.note.isEmpty()) {
    paintText(painter, QRectF(0, lineY + kNoteGap, width(), height() - lineY - kNoteGap), noteStyle(this), options_.note,
              kWrapped);
  }
}

}  // namespace qv::core::ui
