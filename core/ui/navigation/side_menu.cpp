/*
 * Lays out a titled column of tappable entries and paints each entry by hand. The menu's
 * constructor turns the groups into headings and entries inside a scroll area, and adds the footer
 * entry outside it so that it stays in view. Item data is moved into the entries, which read it
 * back on every paint. A tag is a child widget placed on resize, while a count is painted text;
 * either one narrows the label.
 */
#include "core/ui/navigation/side_menu.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::core::ui {
namespace {

constexpr double kMenuEntryRadius = 10;
constexpr double kMenuEntryIconSize = 18;

}  // namespace

SideMenuEntry::SideMenuEntry(SideMenuItem item, QWidget* parent) : NavPressable(parent), m_item(std::move(item)) {
  setAccessibleName(m_item.label);
  setSelected(m_item.selected);
  setAction(m_item.onTap);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The test is whether a count is present, not its value: a count of 0 still paints "0" and keeps
  // the tag from being made.
  if (!m_item.count && !m_item.tag.isEmpty()) m_tag = new PavTag(m_item.tag, {.fontSize = 9.5}, this);
}

QString SideMenuEntry::countText() const { return m_item.count ? QString::number(*m_item.count) : QString(); }

QSize SideMenuEntry::sizeHint() const {
  const double label = titleSmallStyle(this).withSize(13).lineHeight();
  // Ten pixels above and below the taller of icon and label line: a line of 17 gives 18 + 20 = 38.
  return {SideMenu::kWidth, qCeil(std::max(label, kMenuEntryIconSize) + 20)};
}

void SideMenuEntry::resizeEvent(QResizeEvent*) {
  if (!m_tag) return;
  const QSize tagSize = m_tag->sizeHint();
  m_tag->setGeometry(width() - 14 - tagSize.width(), (height() - tagSize.height()) / 2, tagSize.width(),
                     tagSize.height());
}

void SideMenuEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PavTheme& pav = pavThemeOf(this);
  QPainterPath box;
  box.addRoundedRect(rect(), kMenuEntryRadius, kMenuEntryRadius);
  if (isSelected()) painter.fillPath(box, withOpacity(onSurfaceColor(this), 0.07));
  // Feedback goes over the selection fill but under the icon and text, which stay at full
  // strength.
  paintFeedback(painter, box);
  const QRectF icon(14, (height() - kMenuEntryIconSize) / 2, kMenuEntryIconSize, kMenuEntryIconSize);
  paintIcon(painter, icon, m_item.icon, isSelected() ? primaryColor(this) : pav.faint, kMenuEntryIconSize);
  // For a QRectF, right() is x plus width, so this is 14 + 18 + 11 = 43.
  const double left = icon.right() + 11;
  double right = width() - 14;
  if (m_item.count) {
    const TextStyle style = monoTextStyle(pav, 11, {.color = pav.faint});
    const double countWidth = measureText(style, countText()).width();
    paintText(painter, QRectF(right - countWidth, 0, countWidth, height()), style, countText());
    right -= countWidth + 8;
  } else if (m_tag) {
    // The tag paints itself; only its width and a gap of 8 are kept free here.
    right -= m_tag->width() + 8;
  }
  const TextStyle label = titleSmallStyle(this)
                              .withSize(13)
                              .withWeight(isSelected() ? 700 : 600)
                              .withColor(isSelected() ? onSurfaceColor(this) : pav.muted);
  paintText(painter, QRectF(left, 0, right - left, height()), label, m_item.label);
}

SideMenu::SideMenu(QString title, std::vector<SideMenuGroup> groups, std::optional<SideMenuItem> footer,
                   QWidget* parent)
    : QWidget(parent) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  // The last pixel column is kept free for the rule that paintEvent draws; a child reaching into
  // it would cover the rule.
  column->setContentsMargins(0, 0, 1, 0);
  column->setSpacing(0);
  auto* heading = new ThemedText(title, [](const AppTheme& theme) { return theme.text.headlineSmall.withSize(21); });
  auto* headingBox = new QVBoxLayout;
  headingBox->setContentsMargins(14, 0, 14, 12);
  headingBox->addWidget(heading);
  column->addLayout(headingBox);

  auto* list = new QWidget;
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(0, 24, 0, 16);
  entries->setSpacing(0);
  // A non-const reference, since the items are moved out of the constructor's own copy of the
  // groups.
  for (SideMenuGroup& group : groups) {
    auto* groupTitle = new ThemedText(group.title, [](const AppTheme& theme) {
      return eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.faint, .spacingFactor = 0.14});
    });
    groupTitle->setUppercase(true);
    auto* titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(14, 16, 14, 8);
    titleBox->addWidget(groupTitle);
    entries->addLayout(titleBox);
    for (SideMenuItem& item : group.items) {
      auto* entry = new SideMenuEntry(std::move(item));
      m_entries.push_back(entry);
      entries->addWidget(entry);
    }
  }
  // Takes up spare height so that a short list stays at the top.
  entries->addStretch();
  QScrollArea* scroll = makeVerticalScrollArea(list);
  column->addWidget(scroll, 1);
  if (footer) {
    column->addWidget(new PavHairline);
    auto* footBox = new QVBoxLayout;
    footBox->setContentsMargins(0, 8, 0, 12);
    auto* entry = new SideMenuEntry(std::move(*footer));
    // The footer entry comes last in entries(), after those of all groups.
    m_entries.push_back(entry);
    footBox->addWidget(entry);
    column->addLayout(footBox);
  }
}

void SideMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(width() - 1, 0, 1, height()), pavThemeOf(this).rule);
}

}  // namespace qv::core::ui
