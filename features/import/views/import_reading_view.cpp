/*
 * Shows how far the reading of a file has come, with a button to cancel it. The constructor takes
 * the first state and follow() each later one, writing into the same widgets, so the card is not
 * rebuilt while the reading goes on.
 */
#include "features/import/views/import_reading_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/import_card.h"

namespace qv::importing {

using core::AppTheme;

ImportReadingView::ImportReadingView(const ImportReading& reading, QWidget* parent) : QWidget(parent) {
  auto* card = new ImportCard;
  card->setObjectName(QStringLiteral("readingCard"));
  card->setFixedWidth(kCardWidth);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 28, 24, 24);
  column->setSpacing(16);
  column->addWidget(new core::ui::ThemedIcon(QStringLiteral("hourglass_empty"), 36,
                                             [](const AppTheme& theme) { return theme.pav.accent; }),
                    0, Qt::AlignHCenter);
  m_step = new core::ui::ThemedText(reading.step, [](const AppTheme& theme) { return theme.text.titleSmall; },
                                    {.alignment = Qt::AlignCenter});
  m_step->setObjectName(QStringLiteral("readingStep"));
  column->addWidget(m_step);
  m_bar = new core::ui::PavProgressBar(reading.fraction, {.height = 6, .unfilledOpacity = 0.15});
  m_bar->setObjectName(QStringLiteral("readingBar"));
  column->addWidget(m_bar);
  column->addWidget(
      new core::ui::PavButton(
          QStringLiteral("Cancel"),
          [this] {
            // Looks up m_cancel at the click rather than capturing the first callback, so that a
            // callback brought by follow() counts. It may be empty, and then the click does
            // nothing.
            if (m_cancel) m_cancel();
          },
          {.key = QStringLiteral("cancelReading"), .tier = core::ui::PavPillTier::outlined, .height = 40}),
      0, Qt::AlignHCenter);
  m_cancel = reading.cancel;

  auto* layout = new QHBoxLayout(this);
  // The card has a fixed width; the stretches on its left and right take up the rest.
  layout->addStretch();
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(card);
  middle->addStretch(2);
  layout->addLayout(middle);
  layout->addStretch();
}

// The callback is taken over together with the step and the fraction, so Cancel acts on the
// reading that is shown.
void ImportReadingView::follow(const ImportReading& reading) {
  m_step->setText(reading.step);
  m_bar->setFraction(reading.fraction);
  m_cancel = reading.cancel;
}

}  // namespace qv::importing
