/*
 * Turns the host's window into the running app, or builds one named view on its own. start()
 * passes the window to startApp and turns a StartupError into false; createView() tries its fixed
 * names, then the features' preview sets one by one, and returns the first match. The two views
 * defined here keep their container or composition in a member, because their destructors must
 * remove the widgets while the state those widgets read is still alive.
 */
#include "app/app_library.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <memory>

#include "app/composition/app_composition.h"
#include "app/composition/feature_lists.h"
#include "app/previews/settings_previews.h"
#include "app/splash/splash_screen.h"
#include "app/startup/app_startup.h"
#include "app/startup/startup_error.h"
#include "core/backend/backend_app.h"
#include "core/demo/foundation_demo.h"
#include "core/theme/theme_scope.h"
#include "core/ui/gallery/gallery_window.h"
#include "features/accounts/views/previews/sign_in_previews.h"
#include "features/chat/views/previews/chat_attachments_preview.h"
#include "features/dues/views/previews/dues_preview.h"
#include "features/leagues/views/previews/league_preview.h"
#include "features/schedule/views/previews/lineup_preview.h"
#include "features/teams/views/previews/membership_preview.h"
#include "features/teams/views/previews/team_pages_preview.h"
#include "features/teams/views/previews/team_screens_preview.h"
#include "features/teams/views/previews/team_shell_preview.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

#include <QVBoxLayout>

namespace qv::app {
namespace {

// The whole app over an in-memory backend, nobody signed in: it opens on the
// splash and goes on to the welcome page as a fresh install does.
class InMemoryApp : public QMainWindow {
 public:
  InMemoryApp() {
    StartupOptions options;
    options.environment = core::buildEnvironment();
    // Kept in a member rather than parented to the window as start() does, so that the destructor
    // decides when the composition goes.
    m_composition = startApp(*this, std::move(options));
  }
  ~InMemoryApp() override {
    // Detaches the central widget from the window without deleting it. The composition deletes its
    // root view itself, ahead of its container and the backend.
    takeCentralWidget();
    m_composition.reset();
  }

 private:
  std::unique_ptr<AppComposition> m_composition;
};

// The splash on its own over an in-memory backend, where no sign-in state
// ever comes: after 4 seconds it offers the sign-out button.
class SplashPreview : public QWidget {
 public:
  SplashPreview() {
    core::BackendApp::initializeDefault({});
    m_container = std::make_unique<platform::state::Container>();
    platform::state::provideContainer(this, *m_container);
    auto* scope = new core::ThemeScope(core::lightTheme(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    auto* inner = new QVBoxLayout(scope);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new SplashScreen(scope));
  }
  ~SplashPreview() override {
    // Left to ~QWidget, the children would be deleted after the members, when m_container is
    // already gone. Deleting them here lets the splash go while its container still exists; the
    // backend is shut down last.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_container.reset();
    core::BackendApp::shutdownDefault();
  }

 private:
  std::unique_ptr<platform::state::Container> m_container;
};

}  // namespace

bool start(QMainWindow& window) {
  try {
    // Ownership moves from the unique_ptr to the window: as its QObject child the composition is
    // destroyed along with it. Only StartupError is handled here, and any other exception reaches
    // the host.
    startApp(window, hostStartupOptions()).release()->setParent(&window);
    return true;
  } catch (const StartupError& error) {
    // The box has no parent and blocks until it is dismissed, so the host gets false only after
    // the user has seen the reason.
    QMessageBox::critical(nullptr, QStringLiteral("Quorvale could not start"), error.reason());
    return false;
  }
}

// The new widget has no parent and belongs to the caller. Order matters only if two sets share a
// name, in which case the earlier one wins.
QWidget* createView(const QString& name, QString* error) {
  if (name == QLatin1String("gallery")) return new core::ui::GalleryWindow;
  if (name == QLatin1String("foundation-demo")) return new core::FoundationDemo;
  if (name == QLatin1String("app")) return new InMemoryApp;
  if (name == QLatin1String("splash")) return new SplashPreview;
  if (name == QLatin1String("team-shell")) return new teams::TeamShellPreview;
  // The create functions return null for a name they don't know, which lets the search go on to
  // the next set.
  if (QWidget* preview = accounts::createSignInPreview(name)) return preview;
  if (QWidget* preview = createSettingsPreview(name)) return preview;
  if (teams::TeamScreensPreview::knows(name)) return new teams::TeamScreensPreview(name);
  if (teams::TeamPagesPreview::knows(name)) return new teams::TeamPagesPreview(name);
  if (schedule::LineupPreview::knows(name)) return new schedule::LineupPreview(name);
  if (leagues::LeaguePreview::knows(name)) return new leagues::LeaguePreview(name);
  if (dues::DuesPreview::knows(name)) return new dues::DuesPreview(name);
  if (chat::ChatAttachmentsPreview::knows(name)) return new chat::ChatAttachmentsPreview(name);
  if (teams::MembershipPreview::knows(name))
    return new teams::MembershipPreview(name, serverFeatures(core::buildEnvironment()));
  // The caller may pass a null error. The multi-argument arg() fills %1 to %6 in one pass, so a
  // name that itself contains "%2" is shown as typed. Names written out in the text have to be
  // kept up by hand when a view is added, while those behind %2 to %6 follow their lists.
  if (error)
    *error = QStringLiteral(
                 "unknown view '%1'; known: gallery, foundation-demo, app, splash, team-shell, my-teams, create-team, "
                 "jersey-designer, roster, team-settings, start-season, season-history, invite, join, pending-invites, "
                 "league-home, league-rollup, league-tools, league-schedule, league-standings, league-result, "
                 "league-game-create, league-bracket, league-seasons, league-new-season, league-divisions (each "
                 "also -dark), "
                 "%2, %3, %4, %5, %6")
                 .arg(name, accounts::signInPreviewNames(), settingsPreviewNames(), schedule::LineupPreview::names(),
                      dues::DuesPreview::names(), chat::ChatAttachmentsPreview::names());
  return nullptr;
}

}  // namespace qv::app
