/*
 * Lets a time be picked on a clock face, typed as text or moved between AM and PM, and keeps the
 * three in step. The face holds the time; every accepted change passes through TimeDial::show,
 * which updates the face, the two buttons and, unless the change was typed, the text. Text that
 * does not parse leaves the face alone and only clears m_valid, so time() returns nothing until a
 * readable time arrives. Neither setTime on the face nor setText on the line edit reports back,
 * which keeps these updates from looping.
 */
#include "core/ui/fields/time_dial.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "core/theme/theme_access.h"
#include "core/time/time_of_day_parse.h"

namespace qv::core::ui {

namespace {

// Radius of the disc behind the chosen number, also half the side of each label's box and part of
// the numbers' distance from the rim.
constexpr double kNumberRadius = 17;

QString shownTime(QTime time) {
  // The locale is fixed so that the text reads alike on every system: 18:45 becomes "6:45 PM".
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("h:mm AP"));
}

// The hour (1-12) or minute (0-55) a slot of the face stands for.
int slotValue(ClockFace::Hand hand, int slot) {
  // Slot 0 is the top of the dial, 12 for hours and 0 for minutes; slot 9 is 9 o'clock or 45
  // minutes.
  return hand == ClockFace::Hand::hours ? (slot == 0 ? 12 : slot) : slot * 5;
}

}  // namespace

ClockFace::ClockFace(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("time_picker_dial"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(200, 200);
}

void ClockFace::setTime(QTime time) {
  m_time = QTime(time.hour(), time.minute());
  update();
}

void ClockFace::setHand(Hand hand) {
  m_hand = hand;
  update();
}

double ClockFace::radius() const { return std::min(width(), height()) / 2.0 - 4; }

QPointF ClockFace::numberCentre(int value) const {
  const int slot = m_hand == Hand::hours ? value % 12 : (value / 5) % 12;
  // Measured clockwise from the top, 30 degrees a slot. Slot 3 gives a sine of 1 and a cosine of
  // 0, straight to the right; the cosine is negated because y grows downwards.
  const double angle = slot * std::numbers::pi / 6;
  const double reach = radius() - kNumberRadius - 4;
  const QPointF centre = QRectF(rect()).center();
  return centre + QPointF(reach * std::sin(angle), -reach * std::cos(angle));
}

std::optional<int> ClockFace::slotAt(QPointF point) const {
  const QPointF offset = point - QRectF(rect()).center();
  // Close to the centre a small movement swings the angle widely, so clicks there pick nothing. On
  // a 232-pixel face the radius is 112 and this zone 28. There is no outer limit: the corners
  // count too.
  if (std::hypot(offset.x(), offset.y()) < radius() * 0.25) return std::nullopt;
  // With the arguments in this order the angle is 0 at the top and grows clockwise. The left half
  // comes out negative and is shifted by a full turn.
  double angle = std::atan2(offset.x(), -offset.y());
  if (angle < 0) angle += 2 * std::numbers::pi;
  // Rounds to the nearest slot. 350 degrees rounds to 12, which the remainder turns back into slot
  // 0.
  return int(std::lround(angle / (std::numbers::pi / 6))) % 12;
}

void ClockFace::pick(int slot) {
  const int value = slotValue(m_hand, slot);
  if (m_hand == Hand::hours) {
    // A slot says nothing about the half of the day, so the current one is kept: from 18:45, slot
    // 3 gives 15:45, and slot 0 gives 12:45 rather than 0:45.
    const bool afternoon = m_time.hour() >= 12;
    m_time = QTime(value % 12 + (afternoon ? 12 : 0), m_time.minute());
  } else {
    m_time = QTime(m_time.hour(), value);
  }
  update();
  if (onPicked) onPicked(m_time);
}

void ClockFace::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<int> slot = slotAt(event->position());
  if (!slot) return;
  // Picks before the hand changes, since pick reads the slot according to the current hand.
  pick(*slot);
  if (m_hand == Hand::hours) setHand(Hand::minutes);
}

void ClockFace::keyPressEvent(QKeyEvent* event) {
  // Minutes between two numbers round down to a slot: from 47 the slot is 9, so Right goes to 50
  // and Left to 40. Adding 11 steps back by one without going negative.
  const int current = m_hand == Hand::hours ? m_time.hour() % 12 : m_time.minute() / 5;
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up: pick((current + 1) % 12); return;
    case Qt::Key_Left:
    case Qt::Key_Down: pick((current + 11) % 12); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_hand == Hand::hours) {
        setHand(Hand::minutes);
        return;
      }
      break;
    default: break;
  }
  // The base class ignores the key, so Enter on the minutes travels on to the parent widget.
  QWidget::keyPressEvent(event);
}

void ClockFace::paintEvent(QPaintEvent*) {
  const AppTheme& theme = themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.scheme.surfaceContainerHighest);
  painter.drawEllipse(centre, radius(), radius());
  const int chosen = m_hand == Hand::hours ? (m_time.hour() % 12 == 0 ? 12 : m_time.hour() % 12) : m_time.minute();
  // A typed minute may fall between the numbers. For 18:47 the hand points at 45, but no disc is
  // drawn and no number is highlighted.
  const bool onNumber = m_hand == Hand::hours || chosen % 5 == 0;
  const QPointF tip = numberCentre(m_hand == Hand::hours ? chosen : chosen - chosen % 5);
  painter.setPen(QPen(theme.pav.accent, 2));
  painter.drawLine(centre, tip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.pav.accent);
  painter.drawEllipse(centre, 3, 3);
  if (onNumber) painter.drawEllipse(tip, kNumberRadius, kNumberRadius);
  QFont font = this->font();
  font.setPixelSize(14);
  painter.setFont(font);
  for (int slot = 0; slot < 12; ++slot) {
    const int value = slotValue(m_hand, slot);
    const QPointF at = numberCentre(value);
    const bool isChosen = onNumber && value == chosen;
    painter.setPen(isChosen ? QColor(Qt::white) : theme.scheme.onSurface);
    const QString label =
        m_hand == Hand::hours ? QString::number(value) : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    painter.drawText(QRectF(at.x() - kNumberRadius, at.y() - kNumberRadius, 2 * kNumberRadius, 2 * kNumberRadius),
                     Qt::AlignCenter, label);
  }
}

TimeDial::TimeDial(QTime initial, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("time_picker_time"));
  m_text = new QLineEdit;
  m_text->setObjectName(QStringLiteral("time_picker_text"));
  m_text->setPlaceholderText(QStringLiteral("6:45 PM"));
  m_text->setAccessibleName(QStringLiteral("Time"));
  m_problem = new QLabel(QStringLiteral("Enter a time like 6:45 PM or 18:45."));
  m_problem->setObjectName(QStringLiteral("time_picker_problem"));
  m_problem->setVisible(false);
  m_face = new ClockFace;
  m_am = new QPushButton(QStringLiteral("AM"));
  m_pm = new QPushButton(QStringLiteral("PM"));
  for (QPushButton* half : {m_am, m_pm}) {
    half->setCheckable(true);
    // Inside a dialog a push button would otherwise become a candidate for Enter, which could then
    // switch the half of the day.
    half->setAutoDefault(false);
    half->setObjectName(half == m_am ? QStringLiteral("time_picker_am") : QStringLiteral("time_picker_pm"));
  }
  auto* halves = new QVBoxLayout;
  halves->addStretch(1);
  halves->addWidget(m_am);
  halves->addWidget(m_pm);
  halves->addStretch(1);
  auto* dialRow = new QHBoxLayout;
  dialRow->addWidget(m_face, 1);
  dialRow->addLayout(halves);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_text);
  column->addWidget(m_problem);
  column->addLayout(dialRow);

  // textEdited fires for the user's edits only, not for setText, so the rewriting in show does not
  // come back here.
  QObject::connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
  m_face->onPicked = [this](QTime time) { show(time, true); };
  QObject::connect(m_am, &QPushButton::clicked, this, [this] {
    const QTime now = m_face->time();
    // Reduces the hour to 0-11, so 12:30 becomes 0:30; the PM button adds 12 to the same
    // remainder.
    show(QTime(now.hour() % 12, now.minute()), true);
  });
  QObject::connect(m_pm, &QPushButton::clicked, this, [this] {
    const QTime now = m_face->time();
    show(QTime(now.hour() % 12 + 12, now.minute()), true);
  });
  // An invalid initial time starts the dial at noon.
  show(initial.isValid() ? QTime(initial.hour(), initial.minute()) : QTime(12, 0), true);
}

std::optional<QTime> TimeDial::time() const {
  if (!m_valid) return std::nullopt;
  return m_face->time();
}

void TimeDial::setTime(QTime time) { show(QTime(time.hour(), time.minute()), true); }

void TimeDial::show(QTime time, bool rewriteText) {
  m_face->setTime(time);
  // Both buttons are set every time: a click on the half already checked has just unchecked it,
  // and this puts it back.
  m_am->setChecked(time.hour() < 12);
  m_pm->setChecked(time.hour() >= 12);
  // Skipped while typing, or the text would be reformatted under the user's cursor.
  if (rewriteText) m_text->setText(shownTime(time));
  const bool wasValid = m_valid;
  m_valid = true;
  m_problem->setVisible(false);
  // Reported only when validity changes, after the new state is in place, so a callback that asks
  // for time() gets the new one.
  if (!wasValid && onValidity) onValidity(true);
}

void TimeDial::typed(const QString& text) {
  if (const std::optional<QTime> time = parseTimeOfDay(text)) {
    show(*time, false);
    return;
  }
  const bool wasValid = m_valid;
  m_valid = false;
  m_problem->setVisible(true);
  if (wasValid && onValidity) onValidity(false);
}

}  // namespace qv::core::ui
