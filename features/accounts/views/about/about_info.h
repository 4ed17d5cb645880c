#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "features/accounts/views/about/update_hooks.h"
#include "platform/device/device_description.h"
#include "platform/device/package_info.h"

namespace qv::accounts {

inline constexpr const char* kCallableRegion = "us-central1";

// What the about screen shows, from the live values it reads.
struct AboutInfo {
  std::optional<QString> version;
  std::optional<QString> buildNumber;
  std::optional<QString> versionLine;  // "1.4.0 (10400)"
  QString platform;                    // "MACOS 14.2"
  std::optional<QString> accountLabel;
  std::vector<ReleaseNote> releaseNotes;
  std::optional<UpdateState> updateState;
  std::optional<QString> diagnosticsText;
};

struct AboutSources {
  std::optional<platform::device::PackageInfo> package;
  std::optional<platform::device::DeviceDescription> device;
  std::optional<QString> uid;
  std::optional<UpdateState> updateState;
  std::vector<ReleaseNote> releaseNotes;  // of the running version
};

AboutInfo aboutInfo(const AboutSources& sources);

// "U_" and the uid in capitals; a uid over 8 characters shows its first and
// last 4 around "··".
QString accountLabel(const QString& uid);
// The version and, when there is one, " (" build number ")".
std::optional<QString> versionLineOf(const std::optional<QString>& version, const std::optional<QString>& build);
// The running system's name and version, in capitals.
QString platformText(const std::optional<platform::device::DeviceDescription>& device);
QString diagnosticsTextOf(const QString& versionLine, const QString& platform, const std::optional<QString>& account);

// The support mails: the query values are fully percent-encoded (a blank is
// %20, a line break %0A), so no text can add fields of its own.
QUrl bugReportMail(const std::optional<QString>& diagnostics);
QUrl feedbackMail();
QUrl supportMail();
// A page of the product's site: terms, privacy, help.
QUrl sitePage(const QString& path);

// The footer bar's text: "QUORVALE", the version line, then the update state.
// The state as the chip and the footer say it: "UP TO DATE", "UPDATE
// AVAILABLE", "UPDATE CHECK FAILED".
QString updateStateText(UpdateState state);
QString versionFooterText(const std::optional<QString>& versionLine, std::optional<UpdateState> updateState);

}  // namespace qv::accounts
