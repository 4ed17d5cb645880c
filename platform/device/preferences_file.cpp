/*
 * Turns the map of preferences into JSON text and back. Each value is wrapped in an object whose
 * single key names its kind, and decoding checks the value against that name. Failures have two
 * levels: a document of the wrong shape throws to the caller, while a bad entry is caught inside
 * the loop and only its key is reported.
 */
#include "platform/device/preferences_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/device/device_error.h"

namespace qv::platform::device {
namespace {

// Wraps a value under the name of its kind, so the whole number 2 becomes {"int": 2} and the
// decimal 2 {"double": 2}; as bare JSON numbers they could not be told apart. The names must match
// those in decodeValue, and a new kind needs a line in both places.
struct Encoder {
  QJsonObject operator()(bool v) const { return {{"bool", v}}; }
  QJsonObject operator()(qint64 v) const { return {{"int", v}}; }
  QJsonObject operator()(double v) const { return {{"double", v}}; }
  QJsonObject operator()(const QString& v) const { return {{"string", v}}; }
  QJsonObject operator()(const QStringList& v) const { return {{"stringList", QJsonArray::fromStringList(v)}}; }
};

// Marked noreturn so that decodeValue may end in a call to it without returning a value.
[[noreturn]] void damaged(const QString& what) { throw DeviceError("damaged", "Preferences file is damaged: " + what); }

PreferencesStore::Value decodeValue(const QString& key, const QJsonValue& entry) {
  const QJsonObject object = entry.toObject();
  // Exactly one member is required, which also makes begin() below valid.
  if (!entry.isObject() || object.size() != 1) damaged(QString("entry '%1' is not a single typed value").arg(key));
  const QString kind = object.begin().key();
  const QJsonValue value = object.begin().value();
  if (kind == "bool" && value.isBool()) return value.toBool();
  if (kind == "int" && value.isDouble()) {
    // toInteger() gives 0 for a number that is not whole, so 1.5 compares as 0 against 1.5, fails
    // and falls through to the error at the end.
    const qint64 integer = value.toInteger();
    if (static_cast<double>(integer) == value.toDouble()) return integer;
  }
  if (kind == "double" && value.isDouble()) return value.toDouble();
  if (kind == "string" && value.isString()) return value.toString();
  if (kind == "stringList" && value.isArray()) {
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
      if (!element.isString()) damaged(QString("entry '%1' holds a list with a non-text element").arg(key));
      list.append(element.toString());
    }
    return list;
  }
  damaged(QString("entry '%1' has an unknown kind or a value of the wrong type").arg(key));
}

}  // namespace

QByteArray encodePreferences(const std::map<QString, PreferencesStore::Value>& values) {
  QJsonObject encoded;
  for (const auto& [key, value] : values) encoded.insert(key, std::visit(Encoder{}, value));
  return QJsonDocument(QJsonObject{{"values", encoded}}).toJson(QJsonDocument::Indented);
}

DecodedPreferences decodePreferences(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) damaged(error.errorString());
  if (!document.isObject() || !document.object().value("values").isObject()) {
    damaged("no object of values");
  }
  DecodedPreferences decoded;
  const QJsonObject encoded = document.object().value("values").toObject();
  for (auto it = encoded.begin(); it != encoded.end(); ++it) {
    // The try sits inside the loop so that one bad entry costs only its own key; around the loop
    // it would lose the entries after it as well.
    try {
      decoded.values.emplace(it.key(), decodeValue(it.key(), it.value()));
    } catch (const DeviceError&) {
      decoded.dropped.append(it.key());
    }
  }
  return decoded;
}

}  // namespace qv::platform::device
