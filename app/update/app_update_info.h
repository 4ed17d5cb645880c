#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "core/records/record.h"

namespace qv::app {

QV_ENUM(UpdateUrgency, none, optional, required);

// The remote configuration's "app_update" value: the oldest version that may
// still run and the newest one available.
struct AppUpdateInfo {
  QString minVersion;
  QString latestVersion;
  std::optional<int> minBuildNumber;
  std::optional<int> latestBuildNumber;
  bool optional = true;

  QV_RECORD(AppUpdateInfo, QV_F(minVersion), QV_F(latestVersion), QV_F(minBuildNumber), QV_F(latestBuildNumber),
            QV_F(optional).orDefault())
};

// How urgently the installed app needs the latest release; latestVersion is
// set unless the urgency is none.
struct AppUpdateCheck {
  UpdateUrgency urgency = UpdateUrgency::none;
  std::optional<QString> latestVersion;

  QV_RECORD(AppUpdateCheck, QV_F(urgency), QV_F(latestVersion))
};

inline AppUpdateCheck noUpdate() { return {}; }

// A check that could not be made: a value that is not a JSON object, a
// missing or mistyped field, a version that is not a semantic version.
class AppUpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the JSON text of "app_update"; throws AppUpdateError.
AppUpdateInfo appUpdateInfoFromJson(const QString& text);

// The installed build number as a whole number; none when empty or not one.
std::optional<int> installedBuildOf(const QString& buildNumber);

// The urgency for the installed version and build; throws AppUpdateError
// when any version is not a semantic version.
AppUpdateCheck compareWithInstalled(const AppUpdateInfo& info, const QString& installedVersion,
                                    std::optional<int> installedBuild);

}  // namespace qv::app
