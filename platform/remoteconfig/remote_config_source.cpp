/*
 * Reads a JSON file into a map of texts, in one pass and without suspending, and turns whatever is
 * wrong with the file into a RemoteConfigError whose code names the kind of failure.
 */
#include "platform/remoteconfig/remote_config_source.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/remoteconfig/remote_config_error.h"

namespace qv::platform::remoteconfig {
namespace {

ConfigValues readOverrideFile(const QString& filePath) {
  QFile file(filePath);
  // Checked before opening, so that a missing file is not reported as unreadable.
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) {
    throw RemoteConfigError("unreadable", QString("Could not read %1: %2").arg(filePath, file.errorString()));
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  // Both checks are needed: an array such as ["a"] parses without error but is no object.
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    throw RemoteConfigError("invalid-config", QString("%1 is not a JSON object").arg(filePath));
  }
  ConfigValues values;
  const QJsonObject object = document.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    // One wrong value fails the whole file; the values gathered so far are dropped with the
    // exception.
    if (!it.value().isString()) {
      throw RemoteConfigError("invalid-config", QString("%1: the value of '%2' is not a text").arg(filePath, it.key()));
    }
    values.emplace(it.key(), it.value().toString());
  }
  return values;
}

}  // namespace

async::Task<ConfigValues> OverrideFileSource::fetch() { co_return readOverrideFile(m_filePath); }

}  // namespace qv::platform::remoteconfig
