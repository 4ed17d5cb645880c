/*
 * Shows a plain page that spells out the route it stands on: a title, the whole location, and one
 * line for each path and query parameter. The text is fixed when the page is built from the route
 * state, while the back button depends on the router and is decided on each showing. A page
 * builder wraps the widget and passes it through buildPage, which adds the screen view and the
 * transition.
 */
#include "app/routes/labelled_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/routes/build_page.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/themed_text.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::app {

LabelledPage::LabelledPage(const platform::router::RouteState& state, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("labelled_page"));
  m_title = state.name.isEmpty() ? state.fullPath : state.name;
  // Path parameters come before query ones; a conversationId of c-7 becomes the line
  // "conversationId: c-7".
  for (auto it = state.pathParameters.cbegin(); it != state.pathParameters.cend(); ++it)
    m_lines << it.key() + QStringLiteral(": ") + it.value();
  for (const auto& [key, value] : state.queryParameters) m_lines << key + QStringLiteral(": ") + value;

  m_back = new core::ui::PavIconButton(QStringLiteral("arrow_back"), [this] { goBack(); },
                                       {.size = 40, .tooltip = QStringLiteral("Back")});
  m_back->setObjectName(QStringLiteral("labelled_page_back"));
  // Built by labelledPage, the page has no parent yet and so no router to ask; showEvent decides
  // whether there is a page to go back to.
  m_back->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(8);
  layout->addWidget(m_back, 0, Qt::AlignLeft);
  layout->addStretch();
  auto* title = new core::ui::ThemedText(m_title, [](const core::AppTheme& theme) { return theme.text.titleLarge; });
  layout->addWidget(title, 0, Qt::AlignHCenter);
  auto* location =
      new core::ui::ThemedText(state.location, [](const core::AppTheme& theme) { return theme.text.bodySmall; });
  layout->addWidget(location, 0, Qt::AlignHCenter);
  for (const QString& line : m_lines) {
    layout->addWidget(new core::ui::ThemedText(line, [](const core::AppTheme& theme) { return theme.text.bodyMedium; }),
                      0, Qt::AlignHCenter);
  }
  layout->addStretch();
}

void LabelledPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), core::surfaceColor(this));
}

void LabelledPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const platform::router::Router* router = platform::router::routerOf(this);
  m_back->setVisible(router && router->canPop());
}

void LabelledPage::goBack() {
  platform::router::Router* router = platform::router::routerOf(this);
  // Asked again at the click, since the stack may have changed after the page was shown.
  if (router && router->canPop()) router->pop();
}

platform::router::PageBuilder labelledPage(bool opaque) {
  return [opaque](const platform::router::RouteState& state) {
    return buildPage(std::make_unique<LabelledPage>(state), state, opaque);
  };
}

}  // namespace qv::app
