/*
 * Shows the about page and carries out what its controls ask for. render watches the device info
 * and the signed-in uid, turns them into an AboutInfo and builds the narrow or wide layout into a
 * holder that stays in place between builds. The info is kept in a member, because the copy and
 * bug report actions read it when tapped. Addresses go out through the launcher provider, and a
 * failure is answered with a snackbar.
 */
#include "features/accounts/views/about/about_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/snackbar_service.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "features/accounts/views/about/about_layouts.h"
#include "features/accounts/views/settings_frame/titled_page.h"

namespace qv::accounts {

AboutScreen::AboutScreen(UpdateHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_hooks(std::move(hooks)), m_holder(new QWidget()) {
  setObjectName(QStringLiteral("about_screen"));
  // The constructor installs the layout on the holder, which owns it from then on.
  new QVBoxLayout(m_holder);
  m_holder->layout()->setContentsMargins(0, 0, 0, 0);
  m_page = new TitledPage(QStringLiteral("ABOUT"), m_holder,
                          [](const core::AppTheme& t) { return t.pav.monoLabel.withColor(t.pav.muted); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_page);
}

bool AboutScreen::wantsWide() const { return width() >= core::kWideLayoutMinWidth; }

void AboutScreen::render() {
  const core::DeviceInfo device = watch(core::deviceInfoProvider);
  AboutSources sources;
  sources.package = device.packageInfo;
  sources.device = device.device;
  sources.uid = watch(currentUidProvider);
  if (m_hooks.upToDate) sources.upToDate = watch(*m_hooks.upToDate);
  // Notes are looked up by version, so the hook is not called when the package info is missing.
  if (device.packageInfo && m_hooks.releaseNotes)
    sources.releaseNotes = m_hooks.releaseNotes(device.packageInfo->version);
  m_info = aboutInfo(sources);

  AboutActions actions;
  actions.copyDiagnostics = [this] { copyDiagnostics(); };
  actions.reportBug = [this] { open(bugReportMail(m_info.diagnosticsText)); };
  actions.sendFeedback = [this] { open(feedbackMail()); };
  actions.help = [this] { open(sitePage(QStringLiteral("/support.html"))); };
  actions.emailSupport = [this] { open(supportMail()); };
  actions.terms = [this] { open(sitePage(QStringLiteral("/terms.html"))); };
  actions.privacy = [this] { open(sitePage(QStringLiteral("/privacy.html"))); };
  actions.checkForUpdates = [this] {
    // The row is there even without this hook; a tap then does nothing.
    if (m_hooks.checkForUpdates) m_hooks.checkForUpdates(this);
  };
  actions.statusChip = m_hooks.statusChip;

  // The old content goes before the new is added, so the holder has one layout at a time.
  core::ui::discardWidget(m_content);
  // Remembered so that resizeEvent can tell when the width has crossed the limit.
  m_shownWide = wantsWide();
  m_content = m_shownWide ? aboutWideLayout(m_info, actions) : aboutNarrowLayout(m_info, actions);
  m_holder->layout()->addWidget(m_content);
}

void AboutScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Rebuilds only when the form changes, not at each step of a drag, and not before the first
  // render has made any content.
  if (m_content && wantsWide() != m_shownWide) rebuildNow();
}

void AboutScreen::copyDiagnostics() {
  // Without a version there is no text: the clipboard is left as it was and no message appears.
  if (!m_info.diagnosticsText) return;
  QGuiApplication::clipboard()->setText(*m_info.diagnosticsText);
  const core::SnackbarMessage copied{QStringLiteral("Diagnostics copied"), core::SnackBarType::success};
  core::showSnackbar(container(), this, copied);
}

// A machine may have nothing to open a mail or a page with; a tap still
// gets an answer.
void AboutScreen::open(const QUrl& address) {
  if (read(urlLauncherProvider)->openUrl(address)) return;
  // The path of a mail address is the bare recipient, so the message leaves out subject and body.
  // For a page the query is dropped.
  const QString text = address.scheme() == QLatin1String("mailto")
                           ? QStringLiteral("No mail app opened. Write to ") + address.path()
                           : QStringLiteral("Couldn't open ") + address.toString(QUrl::RemoveQuery);
  core::showSnackbar(container(), this, {text, core::SnackBarType::error});
}

}  // namespace qv::accounts
