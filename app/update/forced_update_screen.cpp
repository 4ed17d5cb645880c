/*
 * Builds a centred column of heading, headline, body text and one button that runs the caller's
 * callback, and keeps it fitted to the window. The constructor creates the widgets once and nests
 * a row with the column inside an outer vertical layout. After that, each resize sets the side
 * margins anew and has the headline measured again, both resting on what isWideLayout answers for
 * this widget. Painting only fills the ground behind the children.
 */
#include "app/update/forced_update_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"

namespace qv::app {
namespace {

constexpr int kMaxContentWidth = 520;

}  // namespace

ForcedUpdateScreen::ForcedUpdateScreen(std::function<void()> openDownload, QWidget* parent)
    : QWidget(parent), m_column(new QWidget(this)) {
  setObjectName(QStringLiteral("forced_update_screen"));
  auto* header = new core::ui::PavSectionHeader(
      QStringLiteral("UPDATE REQUIRED"), {.color = [](const core::AppTheme& theme) { return theme.pav.attendanceIn; }});
  // The style is a callback rather than a fixed value, so the size can switch between 32 and 28
  // while the screen is shown; resizeEvent relies on that.
  m_headline = new core::ui::ThemedText(QStringLiteral("It's time to update Quorvale."),
                                        [this](const core::AppTheme& theme) {
                                          core::TextStyle style =
                                              theme.text.displaySmall.withSize(core::isWideLayout(this) ? 32 : 28);
                                          style.height = 1.15;
                                          return style;
                                        },
                                        {.maxLines = 0, .elide = false});
  auto* body = new core::ui::ThemedText(
      QStringLiteral("This version's too old to keep running safely. Download the latest version to get back in."),
      [](const core::AppTheme& theme) {
        core::TextStyle style = theme.text.bodyMedium.withSize(14.5).withColor(theme.pav.faint);
        style.height = 1.6;
        return style;
      },
      {.maxLines = 0, .elide = false});
  // The callback is moved into the button, so openDownload must not be used below this line.
  m_update = new core::ui::PavButton(QStringLiteral("Update now"), std::move(openDownload),
                                     {.key = QStringLiteral("forced_update_now"),
                                      .icon = QStringLiteral("system_update"),
                                      .height = 52,
                                      .fullWidth = true});

  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addSpacing(20);
  column->addWidget(m_headline);
  column->addSpacing(12);
  column->addWidget(body);
  column->addSpacing(30);
  column->addWidget(m_update);

  // A row, not an aligned item: the texts are then measured at the width the
  // column gets, so their wrapped height never squeezes the button.
  m_column->setMaximumWidth(kMaxContentWidth);
  m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  // With stretches of 1, 1000 and 1 the column takes nearly the whole row until it meets its
  // maximum, and the outer two share what is left. In a row of 1136 it gets 520, with 308 on each
  // side.
  row->addWidget(m_column, 1000);
  row->addStretch(1);
  auto* outer = new QVBoxLayout(this);
  outer->addStretch();
  outer->addLayout(row);
  outer->addStretch();
  // Has to come after the outer layout is installed: applyLayoutForWidth uses layout() without a
  // null check.
  applyLayoutForWidth();
}

void ForcedUpdateScreen::applyLayoutForWidth() {
  const int padding = core::isWideLayout(this) ? 32 : 20;
  layout()->setContentsMargins(padding, 0, padding, 0);
}

void ForcedUpdateScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayoutForWidth();
  // A new width can change the headline's font size while its text stays the same, so the layout
  // is told that the size it knows may be stale.
  m_headline->updateGeometry();
}

void ForcedUpdateScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), core::surfaceColor(this));
}

}  // namespace qv::app
