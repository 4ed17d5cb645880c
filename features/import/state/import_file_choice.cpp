#include "features/import/state/import_file_choice.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <memory>

#include "core/errors/snackbar_message.h"
#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/import_file_text.h"
#include "platform/device/file_panels.h"

namespace qv::importing {

namespace {

using platform::async::Task;
using Store = std::function<bool()>;

// Progress in thousandths of the whole reading: the file's bytes take the
// first 600, turning them into text the next 200, the parse the rest.
constexpr int kProgressScale = 1000;
constexpr int kReadShare = 600;
constexpr int kTextDone = 800;
constexpr qint64 kReadPiece = 1024 * 1024;

QString readingStep(const QString& name) { return QStringLiteral("Reading %1…").arg(name); }

QString localPath(const QString& picked) {
  const QUrl url(picked);
  return url.isLocalFile() ? url.toLocalFile() : picked;
}

[[noreturn]] void refuseLarge(qint64 size) {
  throw ImportFileError(ImportFileErrorCode::tooLarge, std::to_string(size) + " bytes");
}

// The file's bytes, a piece at a time, each piece telling the screen; none
// once the reading is cancelled.
std::optional<std::string> readBytes(QPromise<Store>& promise, const QString& path, const QString& name) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ImportFileError(ImportFileErrorCode::unreadableFile, file.errorString().toStdString());
  const qint64 size = file.size();
  if (size > qint64(kImportFileLimitBytes)) refuseLarge(size);
  std::string bytes;
  bytes.reserve(std::size_t(size));
  const QString step = readingStep(name);
  while (!file.atEnd()) {
    if (promise.isCanceled()) return std::nullopt;
    const QByteArray piece = file.read(kReadPiece);
    if (file.error() != QFileDevice::NoError)
      throw ImportFileError(ImportFileErrorCode::unreadableFile, file.errorString().toStdString());
    if (piece.isEmpty()) break;
    bytes.append(piece.constData(), std::size_t(piece.size()));
    // A file that grew since it was measured stops at the limit all the same.
    if (bytes.size() > kImportFileLimitBytes) refuseLarge(qint64(bytes.size()));
    const double share = size > 0 ? std::min(1.0, double(bytes.size()) / double(size)) : 1.0;
    promise.setProgressValueAndText(1 + int(share * (kReadShare - 1)), step);
  }
  return bytes;
}

// Runs on a worker thread: the file read, turned into text and parsed; the
// store of the parse, or nothing once cancelled.
void readAndParse(QPromise<Store>& promise, const QString& path, const QString& name, const ImportFileParse& parse) {
  std::optional<std::string> bytes = readBytes(promise, path, name);
  if (!bytes || promise.isCanceled()) return;
  promise.setProgressValueAndText(kReadShare, readingStep(name));
  PickedImportFile picked{name, importFileText(std::move(*bytes))};
  if (promise.isCanceled()) return;
  promise.setProgressValueAndText(kTextDone, QStringLiteral("Checking the rows…"));
  Store store = parse(picked);
  if (!promise.isCanceled()) promise.addResult(std::move(store));
}

QFuture<Store> startReading(const QString& path, const QString& name, const ImportFileParse& parse) {
  auto promise = std::make_shared<QPromise<Store>>();
  QFuture<Store> future = promise->future();
  promise->setProgressRange(0, kProgressScale);
  promise->start();
  importReadingPool().start([promise, path, name, parse] {
    try {
      readAndParse(*promise, path, name, parse);
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

// The picked file's store, once the worker is done; none when the picker
// or the reading was cancelled or the screen went meanwhile.
Task<std::optional<Store>> pickAndRead(QPointer<QWidget> screen, ImportFileChoice choice) {
  Task<std::optional<QString>> opening = choice.panels->openFile(
      QStringLiteral("Choose a file to import"), {{QStringLiteral("Spreadsheets and text"), importFileExtensions()}});
  const std::optional<QString> picked = co_await opening;
  if (!picked || !screen) co_return std::nullopt;
  const QString path = localPath(*picked);
  const QString name = QFileInfo(path).fileName();
  if (const qint64 size = QFileInfo(path).size(); size > qint64(kImportFileLimitBytes)) refuseLarge(size);

  QFuture<Store> future = startReading(path, name, choice.parse);
  const auto cancelled = std::make_shared<bool>(false);
  const std::function<void()> cancel = [future, cancelled]() mutable {
    *cancelled = true;
    future.cancel();
  };
  QFutureWatcher<Store> watcher;
  QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, [&, cancelled, name](int value) {
    if (!screen || *cancelled) return;
    // Setting the future replays its state, before the worker has named a
    // step: the card keeps its first step rather than going blank.
    const QString text = watcher.progressText();
    choice.reading(ImportReading{text.isEmpty() ? readingStep(name) : text, double(value) / kProgressScale, cancel});
  });
  watcher.setFuture(future);
  choice.reading(ImportReading{readingStep(name), 0, cancel});
  auto finished = qCoro(&watcher, &QFutureWatcherBase::finished);
  co_await finished;
  if (*cancelled || !screen) co_return std::nullopt;
  // The result, or the worker's failure thrown again (which marks the
  // future cancelled too, so that cannot tell the two apart). The reading
  // shows until the result is stored, so that the screen builds its next
  // view once.
  co_return future.result();
}

}  // namespace

QThreadPool& importReadingPool() {
  struct ReadingPool : QThreadPool {
    ReadingPool() { setMaxThreadCount(1); }
  };
  static ReadingPool pool;
  return pool;
}

QStringList importFileExtensions() {
  return {QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("xlsx"), QStringLiteral("xlsm"),
          QStringLiteral("xls")};
}

Task<> chooseImportFile(QPointer<QWidget> screen, ImportFileChoice choice) {
  std::optional<Store> store;
  std::exception_ptr failure;
  QString message;
  QString detail;
  try {
    Task<std::optional<Store>> reading = pickAndRead(screen, choice);
    store = co_await reading;
  } catch (const ImportFileError& error) {
    failure = std::current_exception();
    message = QString::fromUtf8(error.what());
    detail = QString::fromStdString(error.detail());
  }
  if (!screen) co_return;
  if (failure) {
    choice.reading(std::nullopt);
    if (!detail.isEmpty()) choice.errors.logger.logWarning(QStringLiteral("Import file: ") + detail);
    const core::ErrorPathServices& errors = choice.errors;
    core::reportError(errors, screen, failure, QString(), std::optional<QString>(message));
    co_return;
  }
  if (!store) co_return;
  const bool noRows = (*store)();
  choice.reading(std::nullopt);
  if (noRows) choice.errors.snackbar.showSnackbarMessage(screen, core::errorSnackbarMessage(choice.noRowsText));
}

}  // namespace qv::importing
