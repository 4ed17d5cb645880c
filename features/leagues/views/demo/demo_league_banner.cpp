/*
 * Shows an accent-tinted box with a heading, a sentence about the demo and a button to leave it.
 * The constructor builds the child widgets once, render() rewrites the sentence with the time
 * left, and paintEvent() draws the box behind them in the theme's current accent. The wide flag
 * affects only the button: beside the text, or at full width below it.
 */
#include "features/leagues/views/demo/demo_league_banner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/models/demo_expiry.h"
#include "features/leagues/views/demo/exit_demo_button.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

constexpr double kRadius = 12;

}  // namespace

DemoLeagueBanner::DemoLeagueBanner(QString orgId, std::optional<core::DateTime> demoExpiresAt, bool wide,
                                   QWidget* parent)
    : ConsumerWidget(parent),
      m_expiresAt(demoExpiresAt),
      m_sentence(leagueText(kSentence, {.size = 13, .maxLines = 0})),
      m_exit(new ExitDemoButton(std::move(orgId), {.height = 40, .fullWidth = !wide})) {
  setObjectName(QStringLiteral("demo_league_banner"));
  // Not fixed in height: the sentence wraps to the width it is given.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(leagueText(QStringLiteral("DEMO LEAGUE"), {.size = 11, .color = accentColor, .mono = true}));
  texts->addWidget(m_sentence);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("science"), 22, ui::ThemeColor(accentColor)), 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(12);
  // The row was filled without a parent; adding it to the banner's own layout is what makes its
  // widgets children of the banner.
  layout->addLayout(row);
  if (wide) {
    row->addWidget(m_exit, 0, Qt::AlignVCenter);
  } else {
    layout->addWidget(m_exit);
  }
}

// The time left is worked out afresh from the clock on each render. No timer runs here, so the
// text stands until the next one. The fixed sentence is put in front again each time because
// setText() replaces the whole text.
void DemoLeagueBanner::render() {
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  m_sentence->setText(kSentence + demoExpiryText(m_expiresAt, now));
}

void DemoLeagueBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = core::pavThemeOf(this).accent;
  QColor fill = accent;
  fill.setAlphaF(0.10);
  QColor border = accent;
  border.setAlphaF(0.35);
  QPainterPath shape;
  // A 1 pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
  // the widget: at a width of 300 the path runs from 0.5 to 299.5.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

}  // namespace qv::leagues
