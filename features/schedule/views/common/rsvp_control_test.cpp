// The RSVP control of a started event: its answers show but look closed and
// take no press.
#include "features/schedule/views/common/rsvp_control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <stdexcept>

#include "platform/testing/input/real_input.h"

namespace qv::schedule {
namespace {

// The strongest contrast the control paints on white.
int contrast(QWidget& control) {
  QImage image(control.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // DrawChildren alone leaves out the control's own window background, so the white fill shows
  // wherever no button paints.
  control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int strongest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The distance from white summed over three channels: 0 for a white pixel, 765 for a black
      // one.
      strongest = std::max(strongest, 3 * 255 - c.red() - c.green() - c.blue());
    }
  }
  return strongest;
}

TEST(RsvpControlTest, AStartedEventsAnswersLookClosedAndTakeNoPress) {
  // Both variants run unanswered and with going, which covers all four looks of a button.
  for (const RsvpControlVariant variant : {RsvpControlVariant::labelledTriple, RsvpControlVariant::pillAndCircles}) {
    for (const std::optional<RsvpStatus> status : {std::optional<RsvpStatus>(), std::optional(RsvpStatus::going)}) {
      int answers = 0;
      const auto make = [&](bool closed) {
        auto control = std::make_unique<RsvpControl>(RsvpControlOptions{
            .status = status, .onAnswer = [&](RsvpStatus) { ++answers; }, .variant = variant, .closed = closed});
        // Both controls get the same size, so their contrasts can be compared.
        control->resize(600, 46);
        control->show();
        return control;
      };
      const auto open = make(false);
      const auto closed = make(true);
      // An opacity of 0.35 over white should leave about 0.35 of the contrast; the limit of 0.6
      // gives room for differences in rendering.
      EXPECT_LT(contrast(*closed), contrast(*open) * 0.6) << "dimmed, not merely inert";
      for (core::ui::InkPressable* button : closed->buttons()) {
        EXPECT_EQ(button->toolTip(), "This event has started: answers are closed.");
        EXPECT_THROW(platform::testing::click(button), std::logic_error) << "a person cannot press it";
      }
      // The callback counts by reference, so an answer that got through despite the exception
      // would show here.
      EXPECT_EQ(answers, 0);
    }
  }
}

}  // namespace
}  // namespace qv::schedule
