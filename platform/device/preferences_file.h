#pragma once

#include <QByteArray>
#include <QString>
#include <map>

#include "platform/device/preferences_store.h"

namespace qv::platform::device {

// The preferences file's form: {"values": {key: {kind: value}}} with the
// kinds "bool", "int", "double", "string" and "stringList", so that each
// value reads back as the kind it was written as.
QByteArray encodePreferences(const std::map<QString, PreferencesStore::Value>& values);

struct DecodedPreferences {
  std::map<QString, PreferencesStore::Value> values;
  // Keys whose entry was of an unknown kind or damaged: each is left out
  // alone, the other entries are kept.
  QStringList dropped;
};

// Throws DeviceError "damaged" naming what is wrong when the file as a whole
// is not the form above (not JSON, no object of values).
DecodedPreferences decodePreferences(const QByteArray& json);

}  // namespace qv::platform::device
