/*
 * Builds one settings section: a heading, a switch row and, while the switch is on and there is a
 * caption, a block of choice pills. All is laid out once in the constructor from the content
 * given, so showing a changed value takes a new section. The lines beside and above the choices
 * are painted, not widgets, and the layout's spacing leaves the room for them.
 */
#include "app/push/settings/notification_section.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::app {
namespace {

// The block under the switch: a 2-pixel rule at its left, the caption and the pills.
class ChoicesBlock : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor rule = core::themeOf(this).scheme.onSurface;
    rule.setAlphaF(0.12);
    painter.fillRect(QRect(0, 0, 2, height()), rule);
  }
};

}  // namespace

NotificationSection::NotificationSection(NotificationSectionContent content, QWidget* parent) : QWidget(parent) {
  // The view finds a section by this name: "Chat" becomes "notification_section_chat", so each
  // eyebrow must be unique among the sections shown together.
  setObjectName(QStringLiteral("notification_section_") + content.eyebrow.toLower());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new core::ui::PavSectionHeader(content.eyebrow));
  layout->addSpacing(4 + 12);
  m_switchRow = new core::ui::PavSwitchRow(content.title, content.explanation, content.enabled, content.onToggle);
  layout->addWidget(m_switchRow);
  layout->addSpacing(12);
  // Returning here leaves m_choices null and m_pills empty, which paintEvent() and the callers of
  // pills() rely on.
  if (!content.enabled || content.caption.isEmpty()) return;

  layout->addSpacing(1 + 14);
  m_choices = new ChoicesBlock;
  auto* block = new QVBoxLayout(m_choices);
  // The 2 keeps the children clear of the rule that ChoicesBlock paints at its left edge, and the
  // 14 is the gap after it.
  block->setContentsMargins(2 + 14, 0, 0, 0);
  block->setSpacing(12);
  auto* caption = new core::ui::ThemedText(content.caption, [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.placeholder});
  });
  caption->setUppercase(true);
  block->addWidget(caption);
  std::vector<QWidget*> pills;
  // Taken by non-const reference so that onTap can be moved out of the section's own copy of the
  // content.
  for (NotificationChoice& choice : content.choices) {
    const QString icon = content.pickAny && choice.selected ? QStringLiteral("check") : QString();
    auto* pill = new core::ui::PavChoicePill(choice.label, choice.selected, std::move(choice.onTap),
                                             {.icon = icon, .height = 33});
    m_pills.push_back(pill);
    pills.push_back(pill);
  }
  block->addWidget(new core::ui::PavWrap(pills, 8));
  layout->addWidget(m_choices);
}

void NotificationSection::paintEvent(QPaintEvent*) {
  if (!m_choices) return;
  // The switch row's bottom rule.
  QPainter painter(this);
  // QRect::bottom() is the last row inside the rectangle: a switch row at 100 with height 50 has
  // its bottom at 149, so the line is drawn at 161, in the gap above the choices.
  const int y = m_switchRow->geometry().bottom() + 12;
  painter.fillRect(QRect(0, y, width(), 1), core::themeOf(this).pav.ruleStrong);
}

}  // namespace qv::app
