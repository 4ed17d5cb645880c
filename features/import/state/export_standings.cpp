/*
 * Turns a standings table into CSV text, hands it to the share service and waits for the save,
 * holding any exception until it is known whether the page can still show it.
 */
#include "features/import/state/export_standings.h"

#include "core/errors/error_path.h"
#include "features/import/exports/league_exports.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/state/save_csv_file.h"
#include "platform/state/container.h"

namespace qv::importing {

platform::async::Task<> exportStandingsCsv(QPointer<QWidget> page, platform::state::Container& container,
                                           leagues::Standings table) {
  std::exception_ptr failure;
  try {
    platform::device::ShareService* share = container.read(importShareServiceProvider);
    platform::async::Task<> saving =
        saveCsvFile(*share, QString::fromStdString(standingsCsv(table)), QString::fromLatin1(kStandingsExportFileName));
    co_await saving;
  } catch (...) {
    failure = std::current_exception();
  }
  // Checked after the await because the page may be hidden or deleted meanwhile; the QPointer is
  // null once its widget is destroyed.
  if (!failure || !page || !page->isVisible()) co_return;
  core::reportError(container, page, failure, {}, QString::fromLatin1(kExportStandingsFailedText));
}

}  // namespace qv::importing
