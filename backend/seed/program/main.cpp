// quorvale-seed: fills the local environment's backend with the demo data,
// the sign-in shortcut accounts and the teams and leagues of their scenarios.
//
//   quorvale-seed [--data FOLDER]
//
// FOLDER defaults to the local app's data folder. The seed runs the same
// server sides as the app, embedded, and refuses outside the local build.
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

#include "app/composition/feature_lists.h"
#include "backend/seed/local_seed.h"
#include "core/backend/backend_app.h"
#include "platform/device/app_directories.h"

namespace {

QString dataFolderFrom(const QStringList& arguments) {
  const qsizetype flag = arguments.indexOf(QStringLiteral("--data"));
  if (flag < 0) return qv::platform::device::dataFolder();
  if (flag + 1 >= arguments.size()) throw std::invalid_argument("--data needs a folder");
  const QString folder = arguments.at(flag + 1);
  qv::platform::device::ensurePrivateFolder(folder);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // The names the app runs under, so the default data folder is the app's.
  QCoreApplication::setApplicationName(QStringLiteral("Quorvale"));
  QCoreApplication::setOrganizationName(QStringLiteral("Quorvale"));
  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    const qv::core::AppEnvironment environment = qv::core::buildEnvironment();
    qv::backend::seed::requireLocalEnvironment(environment);
    const QString folder = dataFolderFrom(QCoreApplication::arguments());
    const qv::backend::seed::SeedSettings settings = qv::backend::seed::seedSettingsForBuild();
    // Every demo account has the shortcut password: one hash, at the app's
    // strength, serves them all, so the accounts sign in as any other.
    qv::core::BackendApp& app =
        qv::core::BackendApp::initializeDefault({.dataFolder = folder,
                                                 .sharedPassword = settings.password,
                                                 .serverFeatures = qv::app::serverFeatures(environment),
                                                 .server = qv::core::BackendServer{}});
    const qv::backend::seed::SeedSummary summary =
        qv::platform::async::waitFor(qv::backend::seed::seedLocalBackend(app, settings, environment));
    qv::core::BackendApp::shutdownDefault();
    out << "quorvale-seed: " << summary.accounts << " accounts, " << summary.teams << " teams, " << summary.leagues
        << " leagues and " << summary.events << " events in " << folder << Qt::endl;
    return 0;
  } catch (const std::exception& error) {
    err << "quorvale-seed: " << error.what() << Qt::endl;
    qv::core::BackendApp::shutdownDefault();
    return 1;
  }
}
