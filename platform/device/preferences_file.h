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

// Throws DeviceError "damaged" naming what is wrong.
std::map<QString, PreferencesStore::Value> decodePreferences(const QByteArray& json);

}  // namespace qv::platform::device
