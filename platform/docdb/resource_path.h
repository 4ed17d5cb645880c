#pragma once

#include <QString>
#include <QStringList>

namespace qv::platform::docdb {

// Slash-separated paths of collections (odd number of segments) and
// documents (even). Every segment is checked: empty, "." and "..", a
// reserved "__x__" id and ids over 1500 bytes fail with "invalid-argument",
// so an id from outside cannot climb into another collection.
namespace paths {

QStringList splitChecked(const QString& path);
// A single id; "/" inside it is refused.
void checkId(const QString& id);
QString collectionPath(const QString& path);
QString documentPath(const QString& path);
QString join(const QString& parent, const QString& id);
QString parentOf(const QString& path);
QString lastSegment(const QString& path);
// The collection id of a document's parent collection ("members" for teams/t/members/u).
QString collectionIdOfDocument(const QString& documentPath);
// Segment-wise order, as the database orders document names.
int compare(const QString& a, const QString& b);
// The same order over the UTF-8 forms, without converting ASCII ones.
int compareUtf8(QByteArrayView a, QByteArrayView b);

}  // namespace paths
}  // namespace qv::platform::docdb
