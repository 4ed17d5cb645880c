/*
 * Turns package, device and account values into the texts and addresses of the about screen,
 * without touching any widget. aboutInfo fills one AboutInfo in order: the version line, platform
 * and account label come before the diagnostics text, which is put together from them. Without a
 * version there is no version line, no release notes and no diagnostics text. The mail functions
 * share one encoder, and a bug report carries the diagnostics in its body.
 */
#include "features/accounts/views/about/about_info.h"

#include <QStringList>
#include <QSysInfo>

#include "config/build_settings.h"

namespace qv::accounts {

namespace {

QString supportAddress() { return QString::fromUtf8(build::kSupportEmail); }

// "mailto:" with the address, then each value percent-encoded in full.
QUrl mailTo(const std::vector<std::pair<const char*, QString>>& fields) {
  QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(supportAddress(), "@");
  // The first field follows '?' and later ones '&'. With no fields neither is added, which leaves
  // the bare address for supportMail.
  char separator = '?';
  for (const auto& [name, value] : fields) {
    encoded += separator;
    encoded += name;
    encoded += '=';
    encoded += QUrl::toPercentEncoding(value);
    separator = '&';
  }
  // The bytes are already percent-encoded, so they are parsed as such; passing them as plain text
  // could change the escapes.
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

}  // namespace

QString accountLabel(const QString& uid) {
  const QString upper = uid.toUpper();
  // Eight characters are shown whole, since two groups of four would hide nothing. A longer uid
  // such as "abcdefghijkl" becomes "U_ABCD··IJKL".
  if (upper.size() <= 8) return QStringLiteral("U_") + upper;
  return QStringLiteral("U_") + upper.left(4) + QStringLiteral("··") + upper.right(4);
}

std::optional<QString> versionLineOf(const std::optional<QString>& version, const std::optional<QString>& build) {
  // A build number alone gives no line; an empty one just drops the brackets.
  if (!version) return std::nullopt;
  if (build && !build->isEmpty()) return *version + QStringLiteral(" (") + *build + QStringLiteral(")");
  return *version;
}

QString platformText(const std::optional<platform::device::DeviceDescription>& device) {
  const QString name = device ? device->osName : QSysInfo::productType();
  const QString version = device ? device->osVersion : QSysInfo::productVersion();
  // Trimming removes the blank left at one end when the name or the version is empty.
  return (name + QLatin1Char(' ') + version).trimmed().toUpper();
}

QString diagnosticsTextOf(const QString& versionLine, const QString& platform, const std::optional<QString>& account) {
  QStringList lines{QStringLiteral("Quorvale ") + versionLine, QStringLiteral("Platform: ") + platform};
  if (account) lines << QStringLiteral("Account: ") + *account;
  lines << QStringLiteral("Region: ") + QString::fromLatin1(kCallableRegion);
  return lines.join(QLatin1Char('\n'));
}

AboutInfo aboutInfo(const AboutSources& sources) {
  AboutInfo info;
  if (sources.package) {
    info.version = sources.package->version;
    info.buildNumber = sources.package->buildNumber;
  }
  info.versionLine = versionLineOf(info.version, info.buildNumber);
  info.platform = platformText(sources.device);
  if (sources.uid) info.accountLabel = accountLabel(*sources.uid);
  // whatsNewHeader reads the version without checking it, and the narrow layout calls it whenever
  // there are notes, so notes must not be kept without a version.
  if (info.version) info.releaseNotes = sources.releaseNotes;
  info.updateState = sources.updateState;
  if (info.versionLine) info.diagnosticsText = diagnosticsTextOf(*info.versionLine, info.platform, info.accountLabel);
  return info;
}

QUrl bugReportMail(const std::optional<QString>& diagnostics) {
  // Without diagnostics the body field is still sent, but empty.
  const QString body = diagnostics ? QStringLiteral("What happened?\n\n\n---\n") + *diagnostics : QString();
  return mailTo({{"subject", QStringLiteral("Quorvale bug report")}, {"body", body}});
}

QUrl feedbackMail() { return mailTo({{"subject", QStringLiteral("Quorvale feedback")}}); }

QUrl supportMail() { return mailTo({}); }

// The path must begin with '/', because it follows a host.
QUrl sitePage(const QString& path) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QString::fromUtf8(build::kSiteHost));
  url.setPath(path);
  return url;
}

QString updateStateText(UpdateState state) {
  switch (state) {
    case UpdateState::upToDate: return QStringLiteral("UP TO DATE");
    case UpdateState::updateAvailable: return QStringLiteral("UPDATE AVAILABLE");
    case UpdateState::checkFailed: return QStringLiteral("UPDATE CHECK FAILED");
  }
  return {};
}

QString versionFooterText(const std::optional<QString>& versionLine, std::optional<UpdateState> updateState) {
  QStringList parts{QStringLiteral("QUORVALE")};
  if (versionLine) parts << *versionLine;
  // The dot belongs to the update part and goes when it goes: "QUORVALE 1.4.0 (10400) · UP TO
  // DATE" or just "QUORVALE 1.4.0 (10400)".
  if (updateState) parts << QStringLiteral("· ") + updateStateText(*updateState);
  return parts.join(QLatin1Char(' '));
}

}  // namespace qv::accounts
