#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/display/availability.h"
#include "core/ui/layout/theme_aware.h"
#include "features/schedule/models/event_enums.h"
#include "features/schedule/models/rsvp_status.h"

namespace qv::core::ui {
class EasedLevel;
}

namespace qv::schedule {

// How one answer shows in the control.
enum class RsvpPartLook {
  filledPill,      // the current answer of pillAndCircles: its colour, white icon and text
  primaryButton,   // the current answer of labelledTriple, with its icon
  outlinedButton,  // an answer offered as a labelled outlined button
  iconCircle,      // another answer beside the pill: a round outlined icon
};

struct RsvpPart {
  RsvpStatus answer;
  QString text;  // the label, or the round button's tooltip
  QString icon;  // empty: none shown
  RsvpPartLook look;

  bool operator==(const RsvpPart&) const = default;
};

// The answers in the order going, notGoing, maybe (the pill first when
// answered in pillAndCircles). Going reads `goingLabel`, except "I'm in"
// for a control without an answer whose label is "You're in".
std::vector<RsvpPart> rsvpParts(std::optional<RsvpStatus> status, RsvpControlVariant variant,
                                const QString& goingLabel);
// "check_circle", "close", "help".
QString rsvpAnswerIcon(RsvpStatus answer);
// going inYes, maybe maybe, notGoing out.
core::ui::Availability answerAvailability(RsvpStatus answer);

struct RsvpControlOptions {
  std::optional<RsvpStatus> status;
  std::function<void(RsvpStatus)> onAnswer;
  RsvpControlVariant variant = RsvpControlVariant::pillAndCircles;
  double height = 46;
  QString goingLabel = QStringLiteral("You're in");
  bool alignEnd = false;  // the buttons at the right of the space given
  // The event has started: the answer shows, but none can be given.
  bool closed = false;
};

// A pill of the given height in an answer's colour, holding the white icon
// and bold white text; a new answer changes it in place, its colour easing
// from the one shown over 200 ms.
class RsvpAnswerPill : public core::ui::InkPressable {
 public:
  RsvpAnswerPill(QString text, QString icon, core::ui::Availability colour, double height, std::function<void()> action,
                 QWidget* parent = nullptr);

  void setAnswer(QString text, QString icon, core::ui::Availability colour, std::function<void()> action);
  const QString& text() const { return m_text; }
  core::ui::Availability colour() const { return m_colour; }
  // How far the fill has gone from the colour before to this one.
  core::ui::EasedLevel& fade() const { return *m_fade; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill() const;

  QString m_text;
  QString m_icon;
  core::ui::Availability m_colour;
  QColor m_from;  // the fill the change started from
  double m_height;
  core::ui::EasedLevel* m_fade;
};

// The one control through which a member answers an event. It writes
// nothing: a tap reports the answer (the current one included) and the new
// status comes back through setStatus once the answer is stored, changing
// the buttons in place (they keep focus; the pill's colour eases) whenever
// the same kinds of button stand in the same places. Closed, its buttons
// are disabled and say why.
class RsvpControl : public QWidget {
 public:
  explicit RsvpControl(RsvpControlOptions options, QWidget* parent = nullptr);

  void setStatus(std::optional<RsvpStatus> status);
  const std::vector<RsvpPart>& parts() const { return m_parts; }
  // The pressable of each part, in the order of parts().
  const std::vector<core::ui::InkPressable*>& buttons() const { return m_buttons; }

 private:
  void build();
  // Each button to its new part; false when the kinds of button differ.
  bool updateInPlace(const std::vector<RsvpPart>& parts);
  std::function<void()> tapFor(RsvpStatus answer) const;

  RsvpControlOptions m_options;
  std::vector<RsvpPart> m_parts;
  std::vector<core::ui::InkPressable*> m_buttons;
};

}  // namespace qv::schedule
