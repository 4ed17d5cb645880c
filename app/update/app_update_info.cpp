/*
 * Turns the "app_update" JSON text into an AppUpdateInfo and decides how urgently an installed
 * version and build need the latest release. Parsing checks field types, while the version texts
 * are read as semantic versions later, in compareWithInstalled, so a text like "1.5" passes the
 * first step and fails in the second. Bad configuration ends in AppUpdateError at either step; an
 * unreadable installed build number does not, and merely switches the build rules off.
 */
#include "app/update/app_update_info.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "platform/updater/feed/semantic_version.h"

namespace qv::app {
namespace {

using platform::updater::SemanticVersion;

// A missing key yields an undefined value, which is not a string either, so absent and mistyped
// fields fail alike.
QString requiredText(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) throw AppUpdateError(std::string("app_update: ") + key + " is not a text");
  return value.toString();
}

// A stored number is cut to a whole number.
std::optional<int> optionalWholeNumber(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  if (!value.isDouble()) throw AppUpdateError(std::string("app_update: ") + key + " is not a number");
  // Cut toward zero before the range test, so 2147483647.9 becomes 2147483647 and still fits an
  // int.
  const double whole = std::trunc(value.toDouble());
  // Written as a negated "in range" so that NaN, which fails every ordered comparison, is refused
  // too; converting an out-of-range double to int is undefined behaviour.
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
    throw AppUpdateError(std::string("app_update: ") + key + " is out of range");
  return static_cast<int>(whole);
}

SemanticVersion versionOf(const QString& text) {
  const std::optional<SemanticVersion> version = SemanticVersion::parse(text);
  if (!version) throw AppUpdateError("not a semantic version: " + text.toStdString());
  return *version;
}

AppUpdateCheck needed(bool required, const QString& latestVersion) {
  return {required ? UpdateUrgency::required : UpdateUrgency::optional, latestVersion};
}

}  // namespace

AppUpdateInfo appUpdateInfoFromJson(const QString& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    throw AppUpdateError("app_update is not a JSON object");
  const QJsonObject object = document.object();
  AppUpdateInfo info;
  info.minVersion = requiredText(object, "minVersion");
  info.latestVersion = requiredText(object, "latestVersion");
  info.minBuildNumber = optionalWholeNumber(object, "minBuildNumber");
  info.latestBuildNumber = optionalWholeNumber(object, "latestBuildNumber");
  const QJsonValue optional = object.value(QLatin1String("optional"));
  // An absent or null field keeps the record's default of true, so a release is optional unless
  // the configuration says otherwise.
  if (!optional.isUndefined() && !optional.isNull()) {
    if (!optional.isBool()) throw AppUpdateError("app_update: optional is not a boolean");
    info.optional = optional.toBool();
  }
  return info;
}

// toInt reports failure for an empty text, for "b20" and for a number too large for an int.
std::optional<int> installedBuildOf(const QString& buildNumber) {
  bool ok = false;
  const int build = buildNumber.toInt(&ok);
  if (!ok) return std::nullopt;
  return build;
}

AppUpdateCheck compareWithInstalled(const AppUpdateInfo& info, const QString& installedVersion,
                                    std::optional<int> installedBuild) {
  // All three versions are read before any comparison, so a malformed latestVersion fails the
  // check even when the installed version is already below the minimum.
  const SemanticVersion installed = versionOf(installedVersion);
  const SemanticVersion minimum = versionOf(info.minVersion);
  const SemanticVersion latest = versionOf(info.latestVersion);
  // The "required" rules come before the "latest" rules, because a version below the minimum is
  // usually below the latest as well and would otherwise be reported as optional. The answer names
  // the latest version, not the minimum: installed 1.4.0 with minimum 1.4.1 and latest 1.5.0 gives
  // required 1.5.0.
  if (installed < minimum) return needed(true, info.latestVersion);
  if (info.minBuildNumber && installedBuild && *installedBuild < *info.minBuildNumber)
    return needed(true, info.latestVersion);
  if (installed < latest) return needed(!info.optional, info.latestVersion);
  // Reached when the installed version is at or above the latest, so a rebuild under the same
  // version number is still offered.
  if (info.latestBuildNumber && installedBuild && *installedBuild < *info.latestBuildNumber)
    return needed(!info.optional, info.latestVersion);
  return noUpdate();
}

}  // namespace qv::app
