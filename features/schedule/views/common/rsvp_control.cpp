/*
 * Builds the row of buttons for answering an event and keeps it in step with the stored status.
 * rsvpParts decides, as plain values, which buttons stand where, and RsvpControl turns them into
 * widgets. A tap goes out through onAnswer and changes nothing here; setStatus later brings the
 * new status, computes the parts again and either updates the existing buttons or rebuilds the
 * row. m_parts and m_buttons run in parallel, so an index means the same button in both.
 */
#include "features/schedule/views/common/rsvp_control.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/icon.h"
#include "core/theme/text_style.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/eased_level.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr int kGap = 8;
constexpr double kPillIconSize = 18;
constexpr double kPillIconGap = 6;
const QString kClosedTooltip = QStringLiteral("This event has started: answers are closed.");
constexpr double kClosedOpacity = 0.35;  // as a started event's row in the table

QString goingText(std::optional<RsvpStatus> status, const QString& goingLabel) {
  // Without an answer "You're in" would read as if one had been given. Another label, such as
  // "In", is kept as it is.
  if (!status && goingLabel == QLatin1String("You're in")) return QStringLiteral("I'm in");
  return goingLabel;
}

QString answerText(RsvpStatus answer, std::optional<RsvpStatus> status, const QString& goingLabel) {
  switch (answer) {
    case RsvpStatus::going: return goingText(status, goingLabel);
    case RsvpStatus::notGoing: return QStringLiteral("Can't");
    case RsvpStatus::maybe: return QStringLiteral("Maybe");
  }
  return {};
}

core::TextStyle pillTextStyle(const core::AppTheme& theme, double height) {
  // The default height of 46 gives size 14; a pill lower than 42 gets 13.
  return theme.text.labelLarge.withWeight(700).withSize(height >= 42 ? 14 : 13).withColor(Qt::white);
}

}  // namespace

QString rsvpAnswerIcon(RsvpStatus answer) {
  switch (answer) {
    case RsvpStatus::going: return QStringLiteral("check_circle");
    case RsvpStatus::notGoing: return QStringLiteral("close");
    case RsvpStatus::maybe: return QStringLiteral("help");
  }
  return {};
}

core::ui::Availability answerAvailability(RsvpStatus answer) {
  switch (answer) {
    case RsvpStatus::going: return ui::Availability::inYes;
    case RsvpStatus::notGoing: return ui::Availability::out;
    case RsvpStatus::maybe: return ui::Availability::maybe;
  }
  // Reached just for a value outside the enumerators, as the switch covers the three answers.
  return ui::Availability::noReply;
}

std::vector<RsvpPart> rsvpParts(std::optional<RsvpStatus> status, RsvpControlVariant variant,
                                const QString& goingLabel) {
  const std::vector<RsvpStatus> answers{RsvpStatus::going, RsvpStatus::notGoing, RsvpStatus::maybe};
  std::vector<RsvpPart> parts;
  if (variant == RsvpControlVariant::labelledTriple) {
    for (RsvpStatus answer : answers) {
      // An empty status equals no answer, so an unanswered triple comes out with three outlined
      // buttons and no icon.
      const bool current = status == answer;
      parts.push_back({answer, answerText(answer, status, goingLabel), current ? rsvpAnswerIcon(answer) : QString(),
                       current ? RsvpPartLook::primaryButton : RsvpPartLook::outlinedButton});
    }
    return parts;
  }
  // Unanswered, this variant looks like the triple. The pill and circles appear with the first
  // answer, which is why that change needs a rebuild.
  if (!status) {
    for (RsvpStatus answer : answers)
      parts.push_back({answer, answerText(answer, status, goingLabel), QString(), RsvpPartLook::outlinedButton});
    return parts;
  }
  parts.push_back(
      {*status, answerText(*status, status, goingLabel), rsvpAnswerIcon(*status), RsvpPartLook::filledPill});
  // The remaining answers keep their fixed order: for notGoing the row is the "Can't" pill, then
  // going, then maybe.
  for (RsvpStatus answer : answers) {
    if (answer != *status)
      parts.push_back(
          {answer, answerText(answer, status, goingLabel), rsvpAnswerIcon(answer), RsvpPartLook::iconCircle});
  }
  return parts;
}

// The fade starts at level 1, so a new pill shows its colour at once instead of easing in.
RsvpAnswerPill::RsvpAnswerPill(QString text, QString icon, ui::Availability colour, double height,
                               std::function<void()> action, QWidget* parent)
    : InkPressable(parent),
      m_text(std::move(text)),
      m_icon(std::move(icon)),
      m_colour(colour),
      m_height(height),
      m_fade(new ui::EasedLevel(this, 1)) {
  setAction(std::move(action));
  setAccessibleName(m_text);
  setCursor(Qt::PointingHandCursor);
}

void RsvpAnswerPill::setAnswer(QString text, QString icon, ui::Availability colour, std::function<void()> action) {
  if (colour != m_colour) {
    // Must be read before m_colour changes, since fill() depends on it. During an unfinished ease
    // this takes the mixed colour on show, so a second change continues from there without a jump.
    m_from = fill();
    m_colour = colour;
    m_fade->start(0, 1);
  }
  m_text = std::move(text);
  m_icon = std::move(icon);
  setAction(std::move(action));
  setAccessibleName(m_text);
  // The hint depends on the text, so the row has to be laid out again when, say, "You're in"
  // becomes "Can't".
  updateGeometry();
  update();
}

QColor RsvpAnswerPill::fill() const {
  const QColor to = core::themeOf(this).pav.attendanceColor(int(m_colour));
  const double level = m_fade->level();
  // m_from stays invalid until the first colour change; until then, and once the ease is over, the
  // target colour is used unmixed.
  return level >= 1 || !m_from.isValid() ? to : core::lerpColor(m_from, to, level);
}

QSize RsvpAnswerPill::sizeHint() const {
  const core::AppTheme& theme = core::themeOf(this);
  const double text = ui::measureText(pillTextStyle(theme, m_height), m_text).width();
  // Half the height pads each end, matching the round caps. At height 46 that is 23 + 18 + 6 +
  // text + 23, so a text 50.2 wide gives 120.2, rounded up to 121 so that it is not cut.
  return QSize(int(std::ceil(m_height / 2 + kPillIconSize + kPillIconGap + text + m_height / 2)), int(m_height));
}

void RsvpAnswerPill::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect());
  QPainterPath shape;
  shape.addRoundedRect(area, area.height() / 2, area.height() / 2);
  painter.fillPath(shape, fill());
  // Painted before the icon and text, so the tint does not cover them.
  paintStateLayer(painter, shape, Qt::white);
  const core::TextStyle style = pillTextStyle(theme, m_height);
  const double textWidth = ui::measureText(style, m_text).width();
  const double contentWidth = kPillIconSize + kPillIconGap + textWidth;
  // Icon, gap and text are centred as one block, so the pill also looks right when the layout
  // makes it wider than its hint.
  const double left = area.center().x() - contentWidth / 2;
  core::paintIcon(painter, QRectF(left, area.center().y() - kPillIconSize / 2, kPillIconSize, kPillIconSize), m_icon,
                  Qt::white, kPillIconSize);
  // One pixel more than measured leaves slack for rounding.
  ui::paintText(painter, QRectF(left + kPillIconSize + kPillIconGap, area.top(), textWidth + 1, area.height()), style,
                m_text);
}

RsvpControl::RsvpControl(RsvpControlOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
  setObjectName(QStringLiteral("rsvp_control"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  // A started event's answers stay readable but look as closed as they are.
  if (m_options.closed) {
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(kClosedOpacity);
    setGraphicsEffect(dim);
  }
  // Comes last because build() fills the layout installed above.
  build();
}

void RsvpControl::setStatus(std::optional<RsvpStatus> status) {
  // An unchanged status leaves the buttons and a running fade alone.
  if (status == m_options.status) return;
  // Stored before either path runs, because build() works out its parts from m_options and not
  // from an argument.
  m_options.status = status;
  std::vector<RsvpPart> parts = rsvpParts(status, m_options.variant, m_options.goingLabel);
  if (updateInPlace(parts)) {
    m_parts = std::move(parts);
    return;
  }
  build();
}

std::function<void()> RsvpControl::tapFor(RsvpStatus answer) const {
  // The closure copies the callback and the answer instead of holding the control, and a tap
  // without a callback does nothing.
  return [onAnswer = m_options.onAnswer, answer] {
    if (onAnswer) onAnswer(answer);
  };
}

bool RsvpControl::updateInPlace(const std::vector<RsvpPart>& parts) {
  if (parts.size() != m_parts.size()) return false;
  // Primary and outlined are both PavButton and differ by tier, so one can become the other in
  // place. A pill and a circle are different widget classes and cannot.
  const auto sameKind = [](RsvpPartLook a, RsvpPartLook b) {
    const auto labelled = [](RsvpPartLook look) {
      return look == RsvpPartLook::primaryButton || look == RsvpPartLook::outlinedButton;
    };
    return a == b || (labelled(a) && labelled(b));
  };
  // All looks are compared before a button is touched: a false result leaves the old row whole for
  // build() to replace.
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!sameKind(parts[i].look, m_parts[i].look)) return false;
  }
  // Buttons stay while answers move between them. From going to maybe, the pill becomes maybe and
  // the circles become going and notGoing, so the tap and the object name must be replaced along
  // with the text.
  for (size_t i = 0; i < parts.size(); ++i) {
    const RsvpPart& part = parts[i];
    ui::InkPressable* button = m_buttons[i];
    std::function<void()> tap = tapFor(part.answer);
    switch (part.look) {
      case RsvpPartLook::filledPill:
        // The cast relies on the check above and on build() having made a RsvpAnswerPill for this
        // look; the other cases rest on the same pairing.
        static_cast<RsvpAnswerPill*>(button)->setAnswer(part.text, part.icon, answerAvailability(part.answer),
                                                        std::move(tap));
        break;
      case RsvpPartLook::iconCircle:
        static_cast<ui::PavIconButton*>(button)->setIcon(part.icon, part.text);
        button->setAction(std::move(tap));
        break;
      case RsvpPartLook::primaryButton:
      case RsvpPartLook::outlinedButton: {
        auto* labelled = static_cast<ui::PavButton*>(button);
        labelled->setLabel(part.text);
        labelled->setTier(
            part.look == RsvpPartLook::primaryButton ? ui::PavPillTier::primary : ui::PavPillTier::outlined, part.icon);
        labelled->setAction(std::move(tap));
        break;
      }
    }
    button->setObjectName(QStringLiteral("rsvp_") + core::enumName(part.answer));
    // Comes after the switch, since setIcon has just given the round button its answer text as
    // tooltip.
    if (m_options.closed) {
      button->unsetCursor();
      button->setToolTip(kClosedTooltip);
    }
  }
  return true;
}

void RsvpControl::build() {
  QLayout* row = layout();
  core::ui::clearLayout(row);
  // Dropped together with the widgets of the old row, so that no pointer to them is left in the
  // list.
  m_buttons.clear();
  m_parts = rsvpParts(m_options.status, m_options.variant, m_options.goingLabel);
  // Holds because the constructor installs a QHBoxLayout.
  auto* buttons = static_cast<QHBoxLayout*>(row);
  // The stretch goes before the buttons to push them right, or after them, at the end of this
  // method, to keep them left.
  if (m_options.alignEnd) buttons->addStretch(1);
  for (const RsvpPart& part : m_parts) {
    const RsvpStatus answer = part.answer;
    std::function<void()> tap = tapFor(answer);
    ui::InkPressable* button = nullptr;
    switch (part.look) {
      case RsvpPartLook::filledPill:
        button = new RsvpAnswerPill(part.text, part.icon, answerAvailability(answer), m_options.height, tap);
        break;
      case RsvpPartLook::iconCircle:
        // A circle has no room for its label, so the text goes into the tooltip.
        button = new ui::PavIconButton(
            part.icon, tap, {.size = m_options.height, .tier = ui::PavPillTier::outlined, .tooltip = part.text});
        break;
      case RsvpPartLook::primaryButton:
      case RsvpPartLook::outlinedButton:
        button = new ui::PavButton(
            part.text, tap,
            {.icon = part.icon,
             .tier = part.look == RsvpPartLook::primaryButton ? ui::PavPillTier::primary : ui::PavPillTier::outlined,
             .height = m_options.height});
        break;
    }
    button->setObjectName(QStringLiteral("rsvp_") + core::enumName(answer));
    // Replaces the answer text in a circle's tooltip by the reason why it cannot be pressed.
    if (m_options.closed) {
      button->setEnabled(false);
      button->unsetCursor();
      button->setToolTip(kClosedTooltip);
    }
    m_buttons.push_back(button);
    buttons->addWidget(button);
  }
  if (!m_options.alignEnd) buttons->addStretch(1);
}

}  // namespace qv::schedule
