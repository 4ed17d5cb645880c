#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/async/task.h"

class QFileDialog;

namespace qv::platform::device {

// One entry of a panel's type menu: "Spreadsheets" with {"csv", "xlsx"}.
struct FileFilter {
  QString label;
  QStringList extensions;  // without dots
};

// The panel's filter text: "Spreadsheets (*.csv *.xlsx);;Text (*.txt)".
QString nameFilterText(const QList<FileFilter>& filters);

// File open and save panels; nothing when the user cancels.
class FilePanels {
 public:
  virtual ~FilePanels() = default;
  virtual async::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters) = 0;
  virtual async::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                       QList<FileFilter> filters) = 0;
};

// The platform's panels, shown as sheets of the active window. The first
// starts in the user's documents folder (the home folder without one), never
// in the process's working directory; each later one in the folder of the
// last file chosen.
class DialogFilePanels final : public FilePanels {
 public:
  async::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters) override;
  async::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                               QList<FileFilter> filters) override;
  QString startFolder() const;

 private:
  async::Task<std::optional<QString>> run(QFileDialog* dialog);

  QString m_lastFolder;
};

// The app's one set of panels: imports, exports, photos and attachments all
// start where the last of them left off.
DialogFilePanels& desktopFilePanels();

}  // namespace qv::platform::device
