/*
 * Opens file dialogs and waits for the user's choice in coroutines. The open and save methods
 * build a dialog and set its filters and start folder; a shared step then awaits it and remembers
 * the chosen file's folder, where the next panel starts. A cancelled panel leaves that folder as
 * it was.
 */
#include "platform/device/file_panels.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/device/awaited_dialog.h"

namespace qv::platform::device {
namespace {

async::Task<std::optional<QString>> runDialog(QFileDialog* dialog) {
  // Takes over the dialog and has it deleted once this coroutine is done with it.
  AwaitedDialog awaited(dialog);
  const int result = co_await awaited.answer();
  // The dialog may have been deleted by its parent during the wait, so it is checked before its
  // files are read.
  if (result != QDialog::Accepted || !awaited.dialog()) co_return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen.first();
}

}  // namespace

QString nameFilterText(const QList<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& filter : filters) {
    QStringList patterns;
    for (const QString& extension : filter.extensions) patterns.append("*." + extension);
    parts.append(QString("%1 (%2)").arg(filter.label, patterns.join(' ')));
  }
  return parts.join(";;");
}

QString DialogFilePanels::startFolder() const {
  // The remembered folder may have been removed since, so it is checked before each use.
  if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()) return m_lastFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

DialogFilePanels& desktopFilePanels() {
  static DialogFilePanels panels;
  return panels;
}

async::Task<std::optional<QString>> DialogFilePanels::run(QFileDialog* dialog) {
  async::Task<std::optional<QString>> answering = runDialog(dialog);
  std::optional<QString> chosen = co_await std::move(answering);
  // Remembers the folder, not the file: after /a/b/x.csv the next panel starts in /a/b.
  if (chosen) m_lastFolder = QFileInfo(*chosen).absolutePath();
  co_return chosen;
}

async::Task<std::optional<QString>> DialogFilePanels::openFile(QString title, QList<FileFilter> filters) {
  auto* dialog = new QFileDialog(QApplication::activeWindow(), title);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  if (!filters.isEmpty()) dialog->setNameFilter(nameFilterText(filters));
  dialog->setDirectory(startFolder());
  async::Task<std::optional<QString>> choosing = run(dialog);
  co_return co_await std::move(choosing);
}

async::Task<std::optional<QString>> DialogFilePanels::saveFile(QString title, QString suggestedName,
                                                               QList<FileFilter> filters) {
  auto* dialog = new QFileDialog(QApplication::activeWindow(), title);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!filters.isEmpty()) {
    dialog->setNameFilter(nameFilterText(filters));
    // A name typed without an extension gets the first filter's first one: with csv, players
    // becomes players.csv.
    if (!filters.first().extensions.isEmpty()) dialog->setDefaultSuffix(filters.first().extensions.first());
  }
  dialog->setDirectory(startFolder());
  // Comes after the folder is set, so the suggested name applies there.
  dialog->selectFile(suggestedName);
  async::Task<std::optional<QString>> choosing = run(dialog);
  co_return co_await std::move(choosing);
}

}  // namespace qv::platform::device
