#include "platform/docdb/resource_path.h"

#include "platform/docdb/invalid_argument.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb::paths {
namespace {

constexpr qsizetype kMaxIdBytes = 1500;

void checkSegment(const QString& segment) {
  if (segment.isEmpty()) refuseInvalidArgument("Path has an empty segment");
  if (segment == QLatin1String(".") || segment == QLatin1String(".."))
    refuseInvalidArgument("Path segment may not be '.' or '..'");
  if (segment.size() > 4 && segment.startsWith(QLatin1String("__")) && segment.endsWith(QLatin1String("__"))) {
    refuseInvalidArgument("Path segment is a reserved id");
  }
  if (!isWellFormedText(segment)) refuseInvalidArgument("Path segment is not well-formed text");
  // A UTF-16 unit takes at most 3 UTF-8 bytes: short ids need no count.
  if (segment.size() * 3 > kMaxIdBytes && segment.toUtf8().size() > kMaxIdBytes)
    refuseInvalidArgument("Path segment is too long");
}

}  // namespace

QStringList splitChecked(const QString& path) {
  if (path.isEmpty()) refuseInvalidArgument("Path is empty");
  const QStringList segments = path.split(QLatin1Char('/'));
  for (const QString& segment : segments) checkSegment(segment);
  return segments;
}

void checkId(const QString& id) {
  if (id.contains(QLatin1Char('/'))) refuseInvalidArgument("Id may not contain '/'");
  checkSegment(id);
}

QString collectionPath(const QString& path) {
  if (splitChecked(path).size() % 2 != 1) refuseInvalidArgument("Not a collection path");
  return path;
}

QString documentPath(const QString& path) {
  if (splitChecked(path).size() % 2 != 0) refuseInvalidArgument("Not a document path");
  return path;
}

QString join(const QString& parent, const QString& id) {
  checkId(id);
  return parent + QLatin1Char('/') + id;
}

QString parentOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash);
}

QString lastSegment(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString collectionIdOfDocument(const QString& documentPath) { return lastSegment(parentOf(documentPath)); }

int compare(const QString& a, const QString& b) {
  // At the first difference a '/' means that side's segment ended first.
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    if (a[i] == QLatin1Char('/')) return -1;
    if (b[i] == QLatin1Char('/')) return 1;
    return compareStrings(a.mid(i, 2), b.mid(i, 2));
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareUtf8(QByteArrayView a, QByteArrayView b) {
  // Equal bytes up to a difference are equal characters up to it; where
  // both differing bytes are ASCII they are whole characters, compared as
  // compare() compares them. Any other difference takes the strings.
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if (x >= 0x80 || y >= 0x80) return compare(QString::fromUtf8(a), QString::fromUtf8(b));
    if (x == '/') return -1;
    if (y == '/') return 1;
    return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace qv::platform::docdb::paths
