#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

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

// Asks for one .csv, .txt, .xlsx or .xlsm file and reads it as import text
// (importFileText); none when the user cancels. A file that cannot be read
// throws ImportFileError "That file couldn't be read.".
platform::async::Task<std::optional<PickedImportFile>> pickImportFile(platform::device::FilePanels& panels);

// What choosing a file needs from the screen, read before the picker opens.
struct ImportFileChoice {
  platform::device::FilePanels* panels = nullptr;
  core::ErrorPathServices errors;
  // Stores the parsed file; true when it gave no rows and no missing columns.
  std::function<bool(const PickedImportFile&)> take;
  QString noRowsText;  // "That file had no player rows in it."
};

// Picks and reads a file, then, only while the screen is still there,
// hands it to `take`, shows the no-rows text when it had no rows, or
// reports an ImportFileError with its own sentence (the engine's message
// goes to the log). A cancelled picker changes nothing.
platform::async::Task<> chooseImportFile(QPointer<QWidget> screen, ImportFileChoice choice);

}  // namespace qv::importing
