/*
 * Checks attachments against the size and length limits, and derives their media type and size
 * text. The checks return quietly when all is well and throw the sentence the user reads
 * otherwise; a value exactly at a limit passes.
 */
#include "features/chat/models/attachment_files.h"

#include <QMimeDatabase>
#include <cmath>

namespace qv::chat {

void checkPhotoSize(qint64 bytes) {
  if (bytes > kMaxPhotoBytes) throw AttachmentError(QStringLiteral("Photos must be under 15MB."));
}

void checkVideo(qint64 bytes, std::optional<double> durationSeconds) {
  if (bytes > kMaxVideoBytes) throw AttachmentError(QStringLiteral("Videos must be under 250MB."));
  if (durationSeconds && *durationSeconds > kMaxVideoSeconds)
    throw AttachmentError(QStringLiteral("Videos must be 60 seconds or shorter."));
}

void checkFileSize(std::optional<qint64> bytes) {
  // Zero is a valid size, so an empty file passes; only an unknown or negative one is refused
  // here.
  if (!bytes || *bytes < 0) throw AttachmentError(QStringLiteral("Files must have a valid size."));
  if (*bytes > kMaxFileBytes) throw AttachmentError(QStringLiteral("Files must be under 100MB."));
}

QString attachmentContentType(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString extension = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
  if (extension.isEmpty()) return QStringLiteral("application/octet-stream");
  // MatchExtension goes by the name alone, so no file is opened. "README" has no dot and is looked
  // up as "attachment.readme".
  const QMimeType type =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("attachment.") + extension, QMimeDatabase::MatchExtension);
  return type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
}

QString formatFileSize(std::optional<qint64> bytes) {
  if (!bytes) return QString();
  constexpr qint64 kMegabyte = 1'048'576;
  if (*bytes >= kMegabyte) return QString::number(double(*bytes) / double(kMegabyte), 'f', 1) + QStringLiteral(" MB");
  return QString::number(std::llround(double(*bytes) / 1024.0)) + QStringLiteral(" KB");
}

}  // namespace qv::chat
