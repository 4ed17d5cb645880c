#pragma once

#include <QString>

#include "platform/updater/updater.h"

namespace qv::host {

// The updater's feed for an environment. Dev and prod read the site's
// appcast; the local environment reaches no outside service, so its feed is
// a stand-in answered in the process that lists the running release alone:
// a check there finds the app up to date, as the local update check does.
platform::updater::UpdaterOptions updaterOptionsFor(const QString& environment, const QString& runningVersion,
                                                    const QString& siteHost);

// The local stand-in's appcast.
QByteArray localStandInAppcast(const QString& runningVersion, const QString& siteHost);

}  // namespace qv::host
