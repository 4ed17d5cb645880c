/*
 * Shows a code as a row of boxes while one invisible QLineEdit, stretched over the whole widget,
 * does the typing, pasting and focus handling. Each text change reaches edited(), which filters it
 * through the formatter, writes a corrected text back without a second signal, repaints, and
 * reports a full code to onComplete. paintEvent draws from the line edit's text, so the widget
 * must be updated whenever that text or its focus changes.
 */
#include "features/teams/views/join/invite_code_input.h"

#include <QPainter>
#include <QProxyStyle>
#include <algorithm>
#include <cstring>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

constexpr double kGap = 8;
constexpr double kHeight = 56;

// The line edit's caret stands where its invisible text ends, away from
// the boxes: it gets no width, and the boxes paint the caret instead.
class NoCaretStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

bool inAlphabet(QChar c) {
  // strchr also finds the string's closing zero, so a null character has to be ruled out first.
  // The 0x80 limit admits only ASCII, and the character is looked up as typed, before format()
  // upper-cases it.
  return c.unicode() != 0 && c.unicode() < 0x80 && std::strchr(kInviteCodeAlphabet, c.toLatin1()) != nullptr;
}

}  // namespace

// Needs only the proposed value, not the previous one. Characters outside the alphabet are
// dropped, as is anything past m_length, so a long paste keeps its first valid characters.
ui::EditValue InviteCodeFormatter::format(const ui::EditValue&, const ui::EditValue& proposed) const {
  QString kept;
  int cursor = 0;
  for (qsizetype i = 0; i < proposed.text.size(); ++i) {
    const QChar c = proposed.text[i];
    if (!inAlphabet(c) || kept.size() >= m_length) continue;
    kept += c.toUpper();
    // The cursor counts the kept characters that stood before it. If A and B are in the alphabet
    // and the dash is not, "A-B" with the cursor at 2 becomes "AB" with the cursor at 1.
    if (i < proposed.cursor) cursor = int(kept.size());
  }
  return {.text = kept, .anchor = cursor, .cursor = cursor};
}

InviteCodeInput::InviteCodeInput(int length, std::function<void(const QString&)> onComplete, bool autofocus,
                                 QWidget* parent)
    : ThemeAware<QWidget>(parent),
      m_length(length),
      m_onComplete(std::move(onComplete)),
      m_autofocus(autofocus),
      m_edit(new QLineEdit(this)),
      m_formatter(length) {
  setObjectName(QStringLiteral("join_invite_code_field"));
  m_edit->setObjectName(QStringLiteral("join_invite_code_edit"));
  m_edit->setFrame(false);
  m_edit->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  // Invisible: the boxes painted over it show the text.
  QPalette clear = m_edit->palette();
  for (const QPalette::ColorRole role :
       {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
    clear.setColor(role, Qt::transparent);
  m_edit->setPalette(clear);
  m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
  auto* style = new NoCaretStyle;
  // QWidget::setStyle does not take ownership, so the line edit is made the style's parent to have
  // it deleted along with it.
  style->setParent(m_edit);
  m_edit->setStyle(style);
  m_edit->installEventFilter(this);
  connect(m_edit, &QLineEdit::textChanged, this, &InviteCodeInput::edited);
  setFocusProxy(m_edit);
}

// The line edit signals programmatic changes as well, so this text is filtered like typed text and
// can trigger onComplete.
void InviteCodeInput::setText(const QString& text) { m_edit->setText(text); }

void InviteCodeInput::edited(const QString& text) {
  const ui::EditValue proposed{.text = text, .anchor = m_edit->cursorPosition(), .cursor = m_edit->cursorPosition()};
  const ui::EditValue kept = m_formatter.format(m_value, proposed);
  m_value = kept;
  if (kept.text != text) {
    // Without the blocker, setText would signal and enter edited() again. setText also moves the
    // cursor to the end, so the cursor is restored after it.
    const QSignalBlocker quiet(m_edit);
    m_edit->setText(kept.text);
    m_edit->setCursorPosition(kept.cursor);
  }
  update();
  // Runs for each change that leaves a full code, so replacing a character in a complete code
  // reports again.
  if (kept.text.size() == m_length && m_onComplete) m_onComplete(kept.text.toUpper());
}

// Shares the width among eight boxes after seven gaps of 8 px: 400 px gives 344 / 8 = 43. The
// limits 18 and 44 match the minimum and preferred widths, 200 and 408 px.
double InviteCodeInput::boxWidth() const { return std::clamp((width() - 56.0) / 8.0, 18.0, 44.0); }

QSize InviteCodeInput::sizeHint() const { return QSize(int(8 * 44 + 7 * kGap), int(kHeight)); }

QSize InviteCodeInput::minimumSizeHint() const { return QSize(int(8 * 18 + 7 * kGap), int(kHeight)); }

void InviteCodeInput::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  m_edit->setGeometry(rect());
}

void InviteCodeInput::showEvent(QShowEvent* event) {
  ThemeAware<QWidget>::showEvent(event);
  // Focus is taken on the first show only; showing the widget again leaves focus where it is.
  if (!m_autofocus || m_focused) return;
  m_focused = true;
  m_edit->setFocus(Qt::OtherFocusReason);
}

bool InviteCodeInput::eventFilter(QObject* watched, QEvent* event) {
  // Gaining or losing focus changes only the painted caret, so a repaint is enough; the event
  // still goes on to the line edit.
  if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  return ThemeAware<QWidget>::eventFilter(watched, event);
}

void InviteCodeInput::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::PavTheme& pav = core::pavThemeOf(this);
  const QColor onSurface = core::onSurfaceColor(this);
  const double box = boxWidth();
  const double total = m_length * box + (m_length - 1) * kGap;
  double x = (width() - total) / 2;
  const QString text = m_edit->text();
  core::TextStyle style = pav.mono.withSize(box >= 28 ? 26 : 20);
  for (int i = 0; i < m_length; ++i, x += box + kGap) {
    const bool filled = i < text.size();
    const QRectF cell(x, 0, box, height() - 2);
    painter.fillRect(QRectF(x, height() - 2, box, 2), filled ? pav.accent : ui::withOpacity(onSurface, 0.22));
    // The caret takes the place of the next box's dot.
    if (i == text.size() && m_edit->hasFocus()) {
      painter.fillRect(QRectF(x + box / 2 - 1, height() / 2.0 - 12, 2, 22), pav.accent);
      continue;
    }
    style.color = filled ? onSurface : pav.muted;
    ui::paintText(painter, cell, style, filled ? QString(text[i]) : QStringLiteral("·"),
                  {.alignment = Qt::AlignCenter});
  }
}

}  // namespace qv::teams
