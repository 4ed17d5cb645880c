#pragma once

#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/errors/error_path.h"
#include "platform/async/task.h"

namespace qv::platform::device {
class FilePanels;
}

namespace qv::importing {

struct PickedImportFile {
  QString name;
  std::string text;
};

// How far the reading of a picked file has come, for the screen to show
// while it runs: the step ("Reading Roster.xls…"), the share of the whole
// reading done, and the way to stop it.
struct ImportReading {
  QString step;
  double fraction = 0;
  std::function<void()> cancel;
};

// A flow's parse of a picked file, made to run on a worker thread: it holds
// nothing of the screen. What it gives back stores the result as the
// screen's file and is called on the UI thread, while the screen lives; it
// answers true when the file held neither rows nor a missing column.
using ImportFileParse = std::function<std::function<bool()>(const PickedImportFile&)>;

// What choosing a file needs from the screen, read before the picker opens.
struct ImportFileChoice {
  platform::device::FilePanels* panels = nullptr;
  core::ErrorPathServices errors;
  ImportFileParse parse;
  // The reading as it moves, on the UI thread while the screen lives; none
  // once it has ended (not after a cancel, which the screen handles).
  std::function<void(std::optional<ImportReading>)> reading;
  QString noRowsText;  // "That file had no player rows in it."
};

// The worker thread picked files are read on, one reading at a time. Not
// Qt's global pool: the raster painter splits its fills over that pool and
// waits for them, so a reading there would freeze the very screen showing
// its progress and its cancel (all of it where the pool has one thread).
QThreadPool& importReadingPool();

// The picker's filter: .csv, .txt, .xlsx, .xlsm and .xls.
QStringList importFileExtensions();

// Picks a file, then reads it, turns it into text (importFileText) and
// parses it on a worker thread, telling the screen how far it has come;
// then, only while the screen is still there and the reading was not
// cancelled, stores the parse, shows the no-rows text when it had no rows,
// or reports an ImportFileError with its own sentence (the engine's message
// goes to the log). A cancelled picker or reading changes nothing. A file
// over kImportFileLimitBytes is refused before it is read.
platform::async::Task<> chooseImportFile(QPointer<QWidget> screen, ImportFileChoice choice);

}  // namespace qv::importing
