/*
 * Stacks a bar of fixed height, holding the back arrow and the title, over a body that takes the
 * remaining height. The layouts take ownership of the widgets given to them, the caller's body
 * included.
 */
#include "features/accounts/views/settings_frame/titled_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/themed_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

TitledPage::TitledPage(QString title, QWidget* body, core::ui::ThemeTextStyle titleStyle, QWidget* parent)
    : QWidget(parent), m_body(body) {
  // An empty style function selects the default, so the title is never built without one.
  if (!titleStyle) titleStyle = [](const core::AppTheme& theme) { return theme.text.titleMedium; };
  m_back =
      new core::ui::PavIconButton(QStringLiteral("arrow_back"), [this] { goBack(); }, {.size = 40, .tooltip = "Back"});
  m_back->setObjectName(QStringLiteral("settings_back_button"));
  m_title = new core::ui::ThemedText(std::move(title), std::move(titleStyle));

  auto* bar = new QWidget(this);
  bar->setFixedHeight(kBarHeight);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(8, 0, 16, 0);
  barLayout->setSpacing(8);
  barLayout->addWidget(m_back);
  barLayout->addWidget(m_title, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(m_body, 1);
}

void TitledPage::goBack() {
  // The router is looked up at each click, since the page has no place in a router's view while it
  // is being constructed.
  platform::router::Router* router = platform::router::routerOf(this);
  if (router && router->canPop()) router->pop();
}

}  // namespace qv::accounts
