/*
 * Puts a fixed top bar over a slot whose content comes from a callback. The constructor leaves the
 * slot empty; the first resize event or a call to rebuildBody() fills it, and each rebuild
 * replaces the whole body.
 */
#include "features/import/views/import_scaffold.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::importing {

namespace {

// Margins on each side of the body. The switch goes by the scaffold's full width, so at 840 the
// body gets 840 - 96 = 744 pixels, and at 839 it gets 839 - 32 = 807.
constexpr int kWideMargin = 48;
constexpr int kNarrowMargin = 16;

}  // namespace

ImportScaffold::ImportScaffold(QString title, std::function<void()> close, BodyBuilder body, QWidget* parent)
    : QWidget(parent), m_builder(std::move(body)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 10, 16, 10);
  bar->setSpacing(12);
  if (!close) {
    // Without its own close, the usual back control of a pushed page.
    QPointer<QWidget> self(this);
    auto* back = new core::ui::PavIconButton(QStringLiteral("arrow_back"),
                                             [self] {
                                               // The router is looked up at the click, since the
                                               // scaffold may not be inside a router's view while
                                               // it is being built. On the first page canPop() is
                                               // false and the click does nothing.
                                               platform::router::Router* router =
                                                   self ? platform::router::routerOf(self) : nullptr;
                                               if (router && router->canPop()) router->pop();
                                             },
                                             {.size = 36, .iconSize = 20, .tooltip = QStringLiteral("Back")});
    back->setObjectName(QStringLiteral("importBack"));
    bar->addWidget(back);
  }
  auto* heading = new core::ui::ThemedText(
      title, [](const core::AppTheme& theme) { return theme.pav.monoLabel.withColor(theme.pav.muted); });
  heading->setObjectName(QStringLiteral("importTitle"));
  bar->addWidget(heading, 1);
  if (close) {
    auto* closeButton = new core::ui::PavIconButton(QStringLiteral("close"), std::move(close),
                                                    {.size = 36, .iconSize = 20, .tooltip = QStringLiteral("Close")});
    closeButton->setObjectName(QStringLiteral("importClose"));
    bar->addWidget(closeButton);
  }
  column->addLayout(bar);
  column->addWidget(new core::ui::PavHairline);
  m_bodyLayout = new QVBoxLayout;
  column->addLayout(m_bodyLayout, 1);
}

void ImportScaffold::rebuildBody() {
  m_wide = width() >= kWideMinWidth;
  const int margin = m_wide ? kWideMargin : kNarrowMargin;
  m_bodyLayout->setContentsMargins(margin, 16, margin, 16);
  if (m_body) {
    m_bodyLayout->removeWidget(m_body);
    m_body->hide();
    // Deleted later because the rebuild may have been started by a control inside this body, whose
    // handler is still running. Until then it is hidden and out of the layout, so it neither shows
    // nor takes room beside the new one.
    m_body->deleteLater();
  }
  m_body = m_builder(m_wide);
  m_bodyLayout->addWidget(m_body);
}

void ImportScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Going from 900 to 850 keeps the body, from 850 to 830 builds it again.
  if (!m_body || (width() >= kWideMinWidth) != m_wide) rebuildBody();
}

}  // namespace qv::importing
