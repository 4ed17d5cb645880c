/*
 * Each constructor that fills the segments ends in validate(), so a newly built path has at least
 * one segment, all of them non-empty, well-formed text.
 */
#include "platform/docdb/field_path.h"

#include "platform/docdb/error.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {
namespace {
const QString kDocumentId = QStringLiteral("__name__");
}

// The split keeps empty parts, so "a..b" gives "a", "", "b" and is refused, as is an empty string.
FieldPath::FieldPath(const QString& dotted) : m_segments(dotted.split(QLatin1Char('.'))) { validate(); }

FieldPath::FieldPath(std::initializer_list<QString> segments) : m_segments(segments) { validate(); }

FieldPath::FieldPath(QStringList segments) : m_segments(std::move(segments)) { validate(); }

FieldPath FieldPath::documentId() { return FieldPath(QStringList{kDocumentId}); }

// A path built from the plain string "__name__" counts too.
bool FieldPath::isDocumentId() const { return m_segments.size() == 1 && m_segments.front() == kDocumentId; }

// Whole segments are compared: "a" is a prefix of "a.b" but not of "ab", and a path is a prefix of
// itself.
bool FieldPath::isPrefixOf(const FieldPath& other) const {
  if (m_segments.size() > other.m_segments.size()) return false;
  for (qsizetype i = 0; i < m_segments.size(); ++i) {
    if (m_segments[i] != other.m_segments[i]) return false;
  }
  return true;
}

FieldPath FieldPath::child(const QString& segment) const {
  QStringList segments = m_segments;
  segments.append(segment);
  return FieldPath(std::move(segments));
}

void FieldPath::validate() const {
  if (m_segments.isEmpty()) throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Empty field path"));
  for (const QString& segment : m_segments) {
    if (segment.isEmpty())
      throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Field path has an empty segment"));
    if (!isWellFormedText(segment))
      throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Field path is not well-formed text"));
  }
}

}  // namespace qv::platform::docdb
