/*
 * Runs one update check at a time as a spawned coroutine: settle the feed address, download,
 * parse, look for a newer release, then hand the outcome to finish, which tells the driver and
 * emits checkFinished. m_checking is set before the coroutine is spawned and cleared in finish,
 * which is what drops overlapping checks. Errors thrown on the way end in one handler that turns
 * them into a failed outcome.
 */
#include "platform/updater/updater.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include "platform/updater/feed/updater_error.h"
#include "platform/updater/feed_download.h"

namespace qv::platform::updater {

Updater::Updater(UpdaterDelegate* delegate, UpdaterUserDriver& driver, UpdaterOptions options, QObject* parent)
    : QObject(parent), m_delegate(delegate), m_driver(driver), m_options(std::move(options)) {}

Updater::~Updater() = default;

QUrl Updater::feedUrl() const {
  if (m_delegate) {
    // Only nullopt falls through to the configured feed; an empty string from the delegate counts
    // as named and ends the check with "no-feed".
    if (std::optional<QString> named = m_delegate->feedUrlString()) return QUrl(*named);
  }
  return m_options.configuredFeed;
}

void Updater::checkForUpdates() {
  if (!m_started || m_checking) return;
  m_checking = true;
  m_driver.showChecking();
  async::spawn(check(QPointer<Updater>(this), true), QStringLiteral("interactive update check"));
}

void Updater::checkForUpdatesInBackground() {
  if (!m_started || m_checking) return;
  m_checking = true;
  async::spawn(check(QPointer<Updater>(this), false), QStringLiteral("background update check"));
}

async::Task<QByteArray> Updater::fetch(QUrl url) {
  if (m_options.fetchFeed) return m_options.fetchFeed(std::move(url));
  // Made by the first download that needs it and kept for later checks.
  if (!m_network) m_network = std::make_unique<QNetworkAccessManager>();
  return downloadFeed(std::move(url), *m_network);
}

// Static, with a QPointer in place of this, because the updater may be destroyed while the
// coroutine waits for the download.
async::Task<> Updater::check(QPointer<Updater> self, bool interactive) {
  UpdateCheckOutcome outcome;
  outcome.feed = self->feedUrl();
  const QString running = self->m_options.runningVersion;
  try {
    if (outcome.feed.isEmpty()) throw UpdaterError(QStringLiteral("no-feed"), QStringLiteral("No update feed is set"));
    const std::optional<SemanticVersion> runningVersion = SemanticVersion::parse(running);
    // Settled before the download, so an unreadable running version costs no request.
    if (!runningVersion)
      throw UpdaterError(QStringLiteral("invalid-feed"),
                         QStringLiteral("The running version does not read: ") + running);
    async::Task<QByteArray> fetching = self->fetch(outcome.feed);
    const QByteArray bytes = co_await fetching;
    if (!self) co_return;
    const std::vector<AppcastItem> items = parseAppcast(bytes);
    outcome.update = newestUpdate(items, *runningVersion);
    // With 1.2.0 in the feed, a running 1.1.9 gives updateFound and a running 1.2.0 gives
    // upToDate.
    outcome.kind = outcome.update ? UpdateCheckOutcome::Kind::updateFound : UpdateCheckOutcome::Kind::upToDate;
  } catch (const std::exception& error) {
    outcome.kind = UpdateCheckOutcome::Kind::failed;
    outcome.failure = QString::fromUtf8(error.what());
  }
  // A download that threw skips the test after the await, so the pointer is tested again here.
  if (self) self->finish(std::move(outcome), interactive);
}

void Updater::finish(UpdateCheckOutcome outcome, bool interactive) {
  m_checking = false;
  switch (outcome.kind) {
    case UpdateCheckOutcome::Kind::updateFound: m_driver.showUpdateFound(*outcome.update); break;
    case UpdateCheckOutcome::Kind::upToDate:
      if (interactive) m_driver.showUpToDate(m_options.runningVersion);
      break;
    case UpdateCheckOutcome::Kind::failed:
      if (interactive) m_driver.showCheckFailed(outcome.failure);
      break;
  }
  // Stored before the signal, so a slot on checkFinished reads this check's outcome from
  // lastOutcome.
  m_lastOutcome = std::move(outcome);
  emit checkFinished();
}

}  // namespace qv::platform::updater
