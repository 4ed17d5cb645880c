/*
 * Builds one ServerSettings from the command line and the JSON settings file it may name.
 * readServerSettings walks the flags in pairs and applies a settings file as soon as it meets one,
 * but holds --port and --key-file back until the end, so they win wherever they stand. Every value
 * refused here leaves as a std::invalid_argument whose message is meant for the operator.
 */
#include "server/server_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>
#include <stdexcept>

#include "platform/remote/protocol/frame.h"

namespace qv::server {

namespace {

// Does not return, so the code after a failed check can rely on the check having held.
[[noreturn]] void refuseSetting(const QString& why) { throw std::invalid_argument(why.toStdString()); }

// Takes a wide integer so that the range is checked before narrowing: 70000 cast straight to
// quint16 would become 4464.
quint16 readPort(qint64 value) {
  if (value < 0 || value > 65535) refuseSetting(QStringLiteral("the port must be 0 to 65535"));
  return quint16(value);
}

// An origin alone: http or https, a host, perhaps a port, nothing else.
QUrl readOrigin(const QJsonValue& value) {
  const QUrl origin(value.toString(), QUrl::StrictMode);
  // A lone "/" counts as no path, so an origin may be written with a trailing slash.
  const bool bare = origin.path().isEmpty() || origin.path() == QLatin1String("/");
  if (!value.isString() || !origin.isValid() ||
      (origin.scheme() != QLatin1String("https") && origin.scheme() != QLatin1String("http")) ||
      origin.host().isEmpty() || !bare || origin.hasQuery() || origin.hasFragment() || !origin.userInfo().isEmpty())
    refuseSetting(QStringLiteral("httpOrigin must be an http or https origin, such as https://files.example.org"));
  QUrl bareOrigin;
  bareOrigin.setScheme(origin.scheme());
  bareOrigin.setHost(origin.host());
  bareOrigin.setPort(origin.port());
  return bareOrigin;
}

// Writes straight into the settings. Most absent keys leave the present value alone, but the two
// TLS names are set even when absent, and then become empty. Unknown keys are ignored.
void readSettingsFile(const QString& path, ServerSettings& settings) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) refuseSetting(QStringLiteral("cannot read the settings file %1").arg(path));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (!document.isObject())
    refuseSetting(QStringLiteral("the settings file is not a JSON object: %1").arg(error.errorString()));
  const QJsonObject object = document.object();
  if (object.contains("address")) {
    if (!settings.address.setAddress(object.value("address").toString()))
      refuseSetting(QStringLiteral("the settings' address is not an IP address"));
  }
  if (object.contains("port")) {
    const QJsonValue port = object.value("port");
    if (!port.isDouble()) refuseSetting(QStringLiteral("the settings' port is not a number"));
    // toInteger(-1) gives -1 for a number that is not whole, such as 80.5, and readPort then
    // refuses it.
    settings.port = readPort(port.toInteger(-1));
  }
  settings.tlsCertificateFile = object.value("tlsCertificate").toString();
  settings.tlsKeyFile = object.value("tlsKey").toString();
  // The comparison is true when exactly one of the two names is empty.
  if (settings.tlsCertificateFile.isEmpty() != settings.tlsKeyFile.isEmpty())
    refuseSetting(QStringLiteral("the settings need both tlsCertificate and tlsKey, or neither"));
  if (object.contains("keyFile")) {
    const QJsonValue keyFile = object.value("keyFile");
    if (!keyFile.isString() || keyFile.toString().isEmpty())
      refuseSetting(QStringLiteral("the settings' keyFile is not a file name"));
    settings.keyFile = keyFile.toString();
  }
  if (object.contains("maxRequestBytes")) {
    // A value that is not a whole number becomes -1 and fails the minimum below. A smaller cap
    // would turn away bundles that apps are allowed to send.
    const qint64 cap = object.value("maxRequestBytes").toInteger(-1);
    if (cap < platform::remote::kMaxBundleBytes)
      refuseSetting(QStringLiteral("maxRequestBytes must be at least %1 (apps send requests together up to that size)")
                        .arg(platform::remote::kMaxBundleBytes));
    settings.maxRequestBytes = cap;
  }
  if (object.contains("httpPort")) {
    const QJsonValue port = object.value("httpPort");
    if (!port.isDouble()) refuseSetting(QStringLiteral("the settings' httpPort is not a number"));
    settings.httpPort = readPort(port.toInteger(-1));
  }
  if (object.contains("httpOrigin")) settings.httpOrigin = readOrigin(object.value("httpOrigin"));
  // Read after httpOrigin because the check below judges the address and the origin together; it
  // must stay behind both.
  if (object.contains("httpAddress")) {
    if (!settings.httpAddress.setAddress(object.value("httpAddress").toString()))
      refuseSetting(QStringLiteral("the settings' httpAddress is not an IP address"));
  }
  // Off this machine the pages carry upload tickets and account codes: only
  // a front door that speaks TLS may stand between them and the browser.
  if (!settings.httpAddress.isLoopback() &&
      (!settings.httpOrigin || settings.httpOrigin->scheme() != QLatin1String("https")))
    refuseSetting(QStringLiteral("an httpAddress off this machine needs an https httpOrigin (the front door's)"));
  if (object.contains("silenceTimeoutMs")) {
    const qint64 ms = object.value("silenceTimeoutMs").toInteger(-1);
    if (ms < 100) refuseSetting(QStringLiteral("silenceTimeoutMs must be at least 100"));
    settings.silence = std::chrono::milliseconds(ms);
  }
}

}  // namespace

// The first argument is the program's name and is skipped. The key file is named here but not
// opened.
ServerSettings readServerSettings(const QStringList& arguments) {
  ServerSettings settings;
  std::optional<quint16> port;
  QString keyFile;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& flag = arguments[i];
    // Checked before the flag is recognized, so an unknown flag in last place is reported as
    // lacking a value.
    if (i + 1 >= arguments.size()) refuseSetting(QStringLiteral("%1 needs a value").arg(flag));
    const QString& value = arguments[++i];
    if (flag == QStringLiteral("--data")) {
      settings.dataFolder = value;
    } else if (flag == QStringLiteral("--settings")) {
      readSettingsFile(value, settings);
    } else if (flag == QStringLiteral("--port")) {
      bool ok = false;
      const qint64 number = value.toLongLong(&ok);
      if (!ok) refuseSetting(QStringLiteral("--port needs a number"));
      port = readPort(number);
    } else if (flag == QStringLiteral("--key-file")) {
      keyFile = value;
    } else {
      refuseSetting(QStringLiteral("unknown flag %1").arg(flag));
    }
  }
  if (settings.dataFolder.isEmpty()) refuseSetting(QStringLiteral("--data FOLDER is required"));
  // The optional tells "not given" from 0: with 9000 in the settings file, --port 0 still gives 0.
  if (port) settings.port = *port;
  // An empty --key-file value counts as not given, so the name from the settings file stays.
  if (!keyFile.isEmpty()) settings.keyFile = keyFile;
  if (settings.keyFile.isEmpty()) {
    refuseSetting(
        QStringLiteral("a key file is required (--key-file FILE or \"keyFile\" in the settings): "
                       "32 random bytes in base64, owner-only, apart from the data folder"));
  }
  return settings;
}

}  // namespace qv::server
