#include "app/routes/labelled_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/routes/build_page.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"

namespace qv::app {

LabelledPage::LabelledPage(const platform::router::RouteState& state, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("labelled_page"));
  m_title = state.name.isEmpty() ? state.fullPath : state.name;
  for (auto it = state.pathParameters.cbegin(); it != state.pathParameters.cend(); ++it)
    m_lines << it.key() + QStringLiteral(": ") + it.value();
  for (const auto& [key, value] : state.queryParameters) m_lines << key + QStringLiteral(": ") + value;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(8);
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

platform::router::PageBuilder labelledPage(bool opaque) {
  return [opaque](const platform::router::RouteState& state) {
    return buildPage(std::make_unique<LabelledPage>(state), state, opaque);
  };
}

}  // namespace qv::app
