#pragma once

#include "platform/device/file_panels.h"
#include "platform/device/share_service.h"
#include "platform/state/providers.h"

namespace qv::importing {

// The panels the import screens pick files with; tests put recording ones in.
extern const platform::state::Provider<platform::device::FilePanels*> importFilePanelsProvider;

// Where a generated CSV file goes: saved through a save panel.
platform::device::ShareService* desktopCsvShareService(platform::device::FilePanels& panels);
extern const platform::state::Provider<platform::device::ShareService*> importShareServiceProvider;

}  // namespace qv::importing
