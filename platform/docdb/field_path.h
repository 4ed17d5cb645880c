#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace qv::platform::docdb {

// A path to a field inside a document. From a string it is dotted
// ("address.city"); from a list its segments are taken literally, so keys
// holding dots, spaces or emoji work: FieldPath{"reactions", emoji}.
class FieldPath {
 public:
  FieldPath(const QString& dotted);
  FieldPath(const char* dotted) : FieldPath(QString::fromUtf8(dotted)) {}
  FieldPath(std::initializer_list<QString> segments);
  explicit FieldPath(QStringList segments);

  // The document's id (or path, in a collection-group query) as a field.
  static FieldPath documentId();

  const QStringList& segments() const { return m_segments; }
  bool isDocumentId() const;
  bool isPrefixOf(const FieldPath& other) const;
  FieldPath child(const QString& segment) const;
  // Dotted form for messages and index keys.
  QString toString() const { return m_segments.join(QLatin1Char('.')); }

  bool operator==(const FieldPath& other) const = default;

 private:
  void validate() const;
  QStringList m_segments;
};

}  // namespace qv::platform::docdb
