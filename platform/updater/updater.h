#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/task.h"
#include "platform/updater/feed/appcast.h"

class QNetworkAccessManager;

namespace qv::platform::updater {

// Asked by the updater for the feed address each time it checks.
class UpdaterDelegate {
 public:
  virtual ~UpdaterDelegate() = default;
  // None leaves the choice to the updater's configured feed.
  virtual std::optional<QString> feedUrlString() const = 0;
};

// What the updater shows; the standard one is a small window.
class UpdaterUserDriver {
 public:
  virtual ~UpdaterUserDriver() = default;
  virtual void showChecking() = 0;
  virtual void showUpToDate(const QString& runningVersion) = 0;
  virtual void showUpdateFound(const AppcastItem& update) = 0;
  virtual void showCheckFailed(const QString& message) = 0;
};

struct UpdaterOptions {
  // The feed while the delegate names none.
  QUrl configuredFeed;
  QString runningVersion;
  // Downloads the feed; downloadFeed over the updater's own network access
  // when empty.
  std::function<async::Task<QByteArray>(QUrl)> fetchFeed;
};

// What the last check found.
struct UpdateCheckOutcome {
  enum class Kind { upToDate, updateFound, failed } kind = Kind::upToDate;
  std::optional<AppcastItem> update;
  QString failure;  // the error's message when failed
  QUrl feed;
};

// Checks the feed for a release newer than the running version. An
// interactive check shows its progress and result; a background check shows
// only a newer release. A check asked for while one runs is dropped. Nothing
// the updater downloads is ever run: a found release is offered as an
// address to open in the browser.
class Updater : public QObject {
  Q_OBJECT

 public:
  Updater(UpdaterDelegate* delegate, UpdaterUserDriver& driver, UpdaterOptions options, QObject* parent = nullptr);
  ~Updater() override;

  // Checks do nothing before the updater is started.
  void start() { m_started = true; }
  bool started() const { return m_started; }
  bool checking() const { return m_checking; }

  void checkForUpdates();
  void checkForUpdatesInBackground();

  // The delegate's address, else the configured feed.
  QUrl feedUrl() const;
  const std::optional<UpdateCheckOutcome>& lastOutcome() const { return m_lastOutcome; }

 signals:
  void checkFinished();

 private:
  static async::Task<> check(QPointer<Updater> self, bool interactive);
  async::Task<QByteArray> fetch(QUrl url);
  void finish(UpdateCheckOutcome outcome, bool interactive);

  UpdaterDelegate* m_delegate;
  UpdaterUserDriver& m_driver;
  UpdaterOptions m_options;
  std::unique_ptr<QNetworkAccessManager> m_network;
  bool m_started = false;
  bool m_checking = false;
  std::optional<UpdateCheckOutcome> m_lastOutcome;
};

}  // namespace qv::platform::updater
