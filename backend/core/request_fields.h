#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::backend {

// Readers of required request fields. A missing field or one of another type
// fails with FunctionsException "invalid-argument" naming the field.
QString requireString(const QVariantMap& data, const QString& field);  // also refuses blank text
qint64 requireInt(const QVariantMap& data, const QString& field);      // whole numbers, also as integral doubles
bool requireBool(const QVariantMap& data, const QString& field);
QVariantList requireList(const QVariantMap& data, const QString& field);
// A text that can stand as one segment of a document path (no "/", not "."
// or ".."), so a request can never point a path elsewhere.
QString requireDocumentId(const QVariantMap& data, const QString& field);

}  // namespace qv::backend
