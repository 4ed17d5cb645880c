#pragma once

#include <QString>

namespace qv::platform::device {

// The data folder of this build's environment (local, dev or prod), one
// folder each under the platform's application data location. Created on
// first use, readable by the owner only. Throws DeviceError when it cannot be
// created.
QString dataFolder();

// The same for a named environment.
QString dataFolderFor(const QString& environment);

// Creates the folder (and its parents) and restricts it to the owner.
void ensurePrivateFolder(const QString& path);

}  // namespace qv::platform::device
