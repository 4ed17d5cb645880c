#pragma once

#include <QString>
#include <QUrl>

namespace qv::core::ui {

// A file of the backend's store is kept by what names it, the store's path
// "/files/<name>", and gets its address when it is shown: `origin` is the
// store's address in this run (its port changes from run to run). An
// address an earlier run kept on the loopback interface with such a path
// names the same file and is shown at this run's store too; any other
// address is shown as it is kept.
QUrl shownFileAddress(const QString& stored, const QUrl& origin);

}  // namespace qv::core::ui
