/*
 * Draws a one-row footer: a version text that takes the free width, then three links split by
 * dots. The constructor lays out the fixed parts and leaves the text empty; render() fills it from
 * the watched device info and update state and runs again when either changes. The links turn a
 * site path into an address and hand it to the URL launcher.
 */
#include "features/accounts/views/about/version_footer_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/accounts/views/about/about_info.h"
#include "features/accounts/views/about/about_rows.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

VersionFooterBar::VersionFooterBar(UpdateHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("version_footer_bar"));
  m_text = new ui::ThemedText(
      QString(), [](const AppTheme& t) { return core::eyebrowTextStyle(t.pav, 10, {.color = t.pav.placeholder}); });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(32, 14, 32, 16);
  layout->setSpacing(0);
  layout->addWidget(m_text, 1);
  layout->addSpacing(16);
  const auto dot = [] {
    auto* text = new ui::ThemedText(QStringLiteral("·"), [](const AppTheme& t) {
      return t.text.bodySmall.withSize(12.5).withColor(t.pav.placeholder);
    });
    text->setContentsMargins(7, 0, 7, 0);
    return text;
  };
  layout->addWidget(legalLink(QStringLiteral("Terms"), 12.5, [this] { open(QStringLiteral("/terms.html")); }));
  layout->addWidget(dot());
  layout->addWidget(legalLink(QStringLiteral("Privacy"), 12.5, [this] { open(QStringLiteral("/privacy.html")); }));
  layout->addWidget(dot());
  layout->addWidget(legalLink(QStringLiteral("Help"), 12.5, [this] { open(QStringLiteral("/support.html")); }));
}

void VersionFooterBar::render() {
  const core::DeviceInfo device = watch(core::deviceInfoProvider);
  std::optional<QString> line;
  // Without package info no line is passed on, and the text does without a version.
  if (device.packageInfo) line = versionLineOf(device.packageInfo->version, device.packageInfo->buildNumber);
  // The hook pointer may be null; then nothing is watched and the state counts as unknown.
  const std::optional<UpdateState> state = m_hooks.updateState ? watch(*m_hooks.updateState) : std::nullopt;
  m_text->setText(versionFooterText(line, state));
}

void VersionFooterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The rule is one unit high and lies inside the top margin of 14, so no child in the layout
  // covers it.
  painter.fillRect(QRectF(0, 0, width(), 1), core::pavThemeOf(this).rule);
}

void VersionFooterBar::open(const QString& path) { read(urlLauncherProvider)->openUrl(sitePage(path)); }

}  // namespace qv::accounts
