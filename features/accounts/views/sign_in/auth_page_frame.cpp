/*
 * Switches a sign-in page between two layouts while the same content and footer widgets live on,
 * so typed text and other state in them survive a resize. Resizes and shows both lead to
 * arrange(), which picks a layout, throws away the old body and has twoPanes() or oneColumn()
 * build a new one around the kept widgets. The panel, back button and logo belong to the body and
 * are made anew with it, so pointers to them last no longer than one arrangement.
 */
#include "features/accounts/views/sign_in/auth_page_frame.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/navigation/pav_logo.h"
#include "features/accounts/views/sign_in/auth_marketing_panel.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"

namespace qv::accounts {

namespace {

constexpr int kPaneMargin = 64;
constexpr int kPaneSide = 48;
constexpr int kFooterGap = 36;
constexpr int kBackGap = 16;
constexpr int kSide = 24;

}  // namespace

AuthPageFrame::AuthPageFrame(QWidget* content, AuthPageFrameOptions options, QWidget* parent)
    : QWidget(parent), m_content(content), m_options(std::move(options)) {
  setObjectName(QStringLiteral("auth_page_frame"));
  m_content->setParent(this);
  if (m_options.footer) m_options.footer->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  arrange();
}

void AuthPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void AuthPageFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  arrange();
}

void AuthPageFrame::arrange() {
  const bool wide = m_options.split && core::isWideLayout(this);
  // m_twoPanes starts false, which would pass for a finished one-column layout, so m_arranged lets
  // the first call through. Later calls on the same side of the width limit stop here and rebuild
  // nothing.
  if (m_arranged && wide == m_twoPanes) return;
  m_arranged = true;
  m_twoPanes = wide;
  // The content and the footer move to the new arrangement; the rest of
  // the old one goes.
  m_content->setParent(this);
  if (m_options.footer) m_options.footer->setParent(this);
  // Deleting the body deletes its children, so the content and footer must have left it by now. It
  // is hidden at once because deleteLater() waits for the event loop.
  if (m_body) {
    layout()->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  // These pointed into the old body. The builders set just the ones their layout has, so the
  // accessors return null for the rest.
  m_panel = nullptr;
  m_back = nullptr;
  m_logo = nullptr;
  m_body = wide ? twoPanes() : oneColumn();
  layout()->addWidget(m_body);
  // Qt hides a widget when its parent changes, so both need an explicit show() after each move.
  m_content->show();
  if (m_options.footer) m_options.footer->show();
}

QWidget* AuthPageFrame::makeBackButton() {
  if (!m_options.onBack) return nullptr;
  m_back = new core::ui::PavIconButton(QStringLiteral("arrow_back"), m_options.onBack, {.tooltip = "Back"});
  m_back->setObjectName(QStringLiteral("auth_back_button"));
  return m_back;
}

QWidget* AuthPageFrame::twoPanes() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_panel = new AuthMarketingPanel(m_options.eyebrow, m_options.headline, m_options.showSellingPoints);
  row->addWidget(m_panel, 1);

  auto* column = new QWidget;
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(kPaneSide, kPaneMargin, kPaneSide, kPaneMargin);
  stack->setSpacing(0);
  if (QWidget* back = makeBackButton()) {
    stack->addWidget(back, 0, Qt::AlignLeft);
    stack->addSpacing(kBackGap);
  }
  // Equal stretches above and below centre the content and footer together, while the back button,
  // added before them, stays at the top.
  stack->addStretch(1);
  stack->addWidget(m_content);
  if (m_options.footer) {
    stack->addSpacing(kFooterGap);
    stack->addWidget(m_options.footer);
  }
  stack->addStretch(1);
  QScrollArea* pane = core::ui::makeVerticalScrollArea(column);
  // The pane keeps 520 and the panel takes the rest: a frame 1000 wide gives the panel 480.
  pane->setFixedWidth(kColumnWidth);
  row->addWidget(pane);
  return body;
}

QWidget* AuthPageFrame::oneColumn() {
  auto* body = new QWidget;
  auto* stack = new QVBoxLayout(body);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  if (QWidget* back = makeBackButton()) {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 0);
    bar->addWidget(back);
    bar->addStretch(1);
    stack->addLayout(bar);
  }

  auto* column = new QWidget;
  auto* inner = new QVBoxLayout(column);
  inner->setContentsMargins(kSide, 32, kSide, 24);
  inner->setSpacing(0);
  if (m_options.showLogo) {
    m_logo = new core::ui::PavLogo(26, 16);
    inner->addWidget(m_logo, 0, Qt::AlignLeft);
    inner->addSpacing(34);
  }
  inner->addWidget(m_content);
  // On a short page this stretch takes the spare height and pushes a scrolling footer to the foot.
  inner->addStretch(1);
  if (m_options.footer && m_options.footerScrolls) {
    inner->addSpacing(kFooterGap);
    inner->addWidget(m_options.footer);
  }
  stack->addWidget(core::ui::makeVerticalScrollArea(centeredColumn(column, kColumnWidth)), 1);

  if (m_options.footer && !m_options.footerScrolls) {
    auto* foot = new QWidget;
    auto* footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(kSide, 0, kSide, 16);
    footLayout->addWidget(m_options.footer);
    stack->addWidget(centeredColumn(foot, kColumnWidth));
  }
  return body;
}

}  // namespace qv::accounts
