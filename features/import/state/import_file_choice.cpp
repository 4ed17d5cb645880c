#include "features/import/state/import_file_choice.h"

#include <QFileInfo>
#include <exception>

#include "core/errors/snackbar_message.h"
#include "core/services/picked_file.h"
#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/import_file_text.h"
#include "platform/device/file_panels.h"

namespace qv::importing {

namespace {

using platform::async::Task;

QList<platform::device::FileFilter> importFilters() {
  return {{QStringLiteral("Spreadsheets and text"),
           {QStringLiteral("csv"), QStringLiteral("txt"), QStringLiteral("xlsx"), QStringLiteral("xlsm")}}};
}

}  // namespace

Task<std::optional<PickedImportFile>> pickImportFile(platform::device::FilePanels& panels) {
  const QString title = QStringLiteral("Choose a file to import");
  Task<std::optional<QString>> opening = panels.openFile(title, importFilters());
  const std::optional<QString> path = co_await opening;
  if (!path) co_return std::nullopt;
  QByteArray bytes;
  try {
    bytes = core::readPickedFileBytes(*path);
  } catch (const std::exception& error) {
    throw ImportFileError(ImportFileErrorCode::unreadableFile, error.what());
  }
  const QString name = QFileInfo(*path).fileName();
  std::string text = importFileText(name.toStdString(), bytes.toStdString());
  co_return PickedImportFile{name, std::move(text)};
}

Task<> chooseImportFile(QPointer<QWidget> screen, ImportFileChoice choice) {
  std::optional<PickedImportFile> picked;
  std::exception_ptr failure;
  QString message;
  QString detail;
  try {
    Task<std::optional<PickedImportFile>> picking = pickImportFile(*choice.panels);
    picked = co_await picking;
  } catch (const ImportFileError& error) {
    failure = std::current_exception();
    message = QString::fromUtf8(error.what());
    detail = QString::fromStdString(error.detail());
  }
  if (!screen) co_return;
  if (failure) {
    if (!detail.isEmpty()) choice.errors.logger.logWarning(QStringLiteral("Import file: ") + detail);
    const core::ErrorPathServices& errors = choice.errors;
    core::reportError(errors, screen, failure, QString(), std::optional<QString>(message));
    co_return;
  }
  if (!picked) co_return;
  const bool noRows = choice.take(*picked);
  if (noRows) choice.errors.snackbar.showSnackbarMessage(screen, core::errorSnackbarMessage(choice.noRowsText));
}

}  // namespace qv::importing
