#pragma once

#include "platform/device/file_panels.h"
#include "platform/device/share_service.h"
#include "platform/state/providers.h"

namespace qv::importing {

// The panels the import screens pick files with; tests put recording ones in.
inline const auto importFilePanelsProvider = platform::state::Provider<platform::device::FilePanels*>(
    "importFilePanelsProvider", [](platform::state::Ref&) -> platform::device::FilePanels* {
      static platform::device::DialogFilePanels panels;
      return &panels;
    });

// Where a generated CSV file goes: saved through a save panel.
platform::device::ShareService* desktopCsvShareService(platform::device::FilePanels& panels);
inline const auto importShareServiceProvider = platform::state::Provider<platform::device::ShareService*>(
    "importShareServiceProvider",
    [](platform::state::Ref& ref) { return desktopCsvShareService(*ref.watch(importFilePanelsProvider)); });

}  // namespace qv::importing
