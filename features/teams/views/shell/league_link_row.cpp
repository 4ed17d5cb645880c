/*
 * Fills a tappable hover row with a painted trophy badge, a league's name and a chevron. The base
 * row takes the tap callback and supplies the child widget that the layout is built on, while the
 * badge paints itself from the current theme.
 */
#include "features/teams/views/shell/league_link_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {
namespace {

// A trophy in a circle ringed with the strong rule colour.
class RingedTrophy : public core::ui::ThemeAware<QWidget> {
 public:
  // The same 36 pixels as the avatar in TeamPickRow, which also shares the margins and spacing, so
  // names in both kinds of row start at 20 + 36 + 12 = 68.
  RingedTrophy() { setFixedSize(36, 36); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const core::PavTheme& pav = core::pavThemeOf(this);
    painter.setPen(QPen(pav.ruleStrong, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The 1.5 wide pen reaches 0.75 beyond the outline, so the inset of 1 keeps the ring from
    // being clipped at the widget's edge.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    core::paintIcon(painter, QRectF(rect()), QStringLiteral("emoji_events"), pav.accent, 18);
  }
};

}  // namespace

LeagueLinkRow::LeagueLinkRow(const leagues::Organization& league, std::function<void()> onTap, QWidget* parent)
    : PavHoverRow(new QWidget, std::move(onTap), parent) {
  auto* layout = new QHBoxLayout(child());
  layout->setContentsMargins(20, 10, 20, 10);
  layout->setSpacing(12);
  layout->addWidget(new RingedTrophy);
  m_name = new core::ui::ThemedText(league.name, [](const core::AppTheme& theme) {
    return theme.text.titleSmall.withWeight(600).withSize(14.5).withColor(theme.scheme.onSurface);
  });
  m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_name, 1, Qt::AlignVCenter);
  layout->addWidget(new core::ui::ThemedIcon(QStringLiteral("chevron_right"), 18,
                                             [](const core::AppTheme& theme) { return theme.pav.faint; }),
                    0, Qt::AlignVCenter);
  setAccessibleName(league.name);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace qv::teams
