/*
 * Supplies the share service that CSV exports save through, built on the file panels the import
 * screens use. The share provider watches the panels provider, so overriding the panels also
 * changes which service comes out.
 */
#include "features/import/state/import_device_providers.h"

#include <map>
#include <memory>

#include "platform/device/clipboard.h"

namespace qv::importing {

platform::device::ShareService* desktopCsvShareService(platform::device::FilePanels& panels) {
  // Constructed before the map, so it is destroyed after the services that were given it.
  static platform::device::SystemClipboard clipboard;
  // One service a set of panels, kept for the program's life like them.
  static std::map<platform::device::FilePanels*, std::unique_ptr<platform::device::DesktopShareService>> services;
  std::unique_ptr<platform::device::DesktopShareService>& service = services[&panels];
  // Indexing the map inserts a null pointer for new panels, so null here means their first
  // request.
  if (!service) service = std::make_unique<platform::device::DesktopShareService>(panels, clipboard);
  return service.get();
}

const platform::state::Provider<platform::device::FilePanels*> importFilePanelsProvider(
    "importFilePanelsProvider",
    [](platform::state::Ref&) -> platform::device::FilePanels* { return &platform::device::desktopFilePanels(); });
const platform::state::Provider<platform::device::ShareService*> importShareServiceProvider(
    "importShareServiceProvider",
    [](platform::state::Ref& ref) { return desktopCsvShareService(*ref.watch(importFilePanelsProvider)); });

}  // namespace qv::importing
