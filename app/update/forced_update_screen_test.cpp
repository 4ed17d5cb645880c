// The forced-update screen's layout in a narrow and a wide window.
#include "app/update/forced_update_screen.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_button.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

// The cases sit around the column's cap. 1200 less twice 32 leaves 1136, so the cap decides; 560
// less twice 20 leaves exactly 520; 400 less twice 20 leaves 360, below the cap.
TEST(ForcedUpdateScreenTest, TheButtonKeepsItsHeightAndTheColumnItsWidthAtAnyWindowWidth) {
  struct Case {
    QSize window;
    int columnWidth;
  };
  // 520 at most, with 32 at the sides from 840 on and 20 below.
  for (const Case& c : {Case{QSize(1200, 800), 520}, Case{QSize(560, 800), 520}, Case{QSize(400, 800), 360}}) {
    QWidget window;
    auto* scope = new core::ThemeScope(core::lightTheme(), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    auto* inner = new QVBoxLayout(scope);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ForcedUpdateScreen([] {});
    inner->addWidget(screen);
    window.resize(c.window);
    window.show();
    platform::testing::settle();

    // A layout's minimum size can force a top-level window wider than resize() asked for, which
    // would make the widths below meaningless.
    EXPECT_EQ(window.size(), c.window) << "the screen never holds the window wider than asked";
    const QWidget* button = screen->updateButton();
    EXPECT_EQ(button->height(), 52) << c.window.width();
    // The tolerance covers the row's two outer stretches, which keep about a pixel between them
    // when the column is below its cap.
    EXPECT_NEAR(button->width(), c.columnWidth, 2) << c.window.width();
  }
}

}  // namespace
}  // namespace qv::app
