#pragma once

#include <QString>
#include <optional>

#include "features/chat/models/chat_limits.h"

namespace qv::chat {

// The largest attachments a user may send (a megabyte here is 1,048,576
// bytes); the backend holds its uploads to the same sizes.
inline constexpr qint64 kMaxPhotoBytes = 15'728'640;
inline constexpr qint64 kMaxVideoBytes = 262'144'000;
inline constexpr qint64 kMaxFileBytes = 104'857'600;
inline constexpr double kMaxVideoSeconds = 60.0;

// Why an attachment cannot be sent, in the words the user reads; raised
// before any message is written.
class AttachmentError : public ChatRefusal {
 public:
  using ChatRefusal::ChatRefusal;
};

// A picked photo or video that could not be read: a failure, not a
// refusal, so it goes the error path (logged, reported) with its sentence.
class AttachmentReadError : public ChatError {
 public:
  explicit AttachmentReadError(const QString& text) : ChatError(QStringLiteral("unreadable-file"), text) {}
};

// Each throws AttachmentError past its limit. A file's size is the length
// actually read (none when it could not be); a video's duration is none
// when it could not be probed, and then only its size counts.
void checkPhotoSize(qint64 bytes);
void checkVideo(qint64 bytes, std::optional<double> durationSeconds);
void checkFileSize(std::optional<qint64> bytes);

// The media type of a file name's extension (the text after the last ".",
// in lower case; a name without one is looked up whole), or
// "application/octet-stream".
QString attachmentContentType(const QString& fileName);

// "" for none, "3.3 MB" from 1,048,576 bytes up, else whole kilobytes
// rounded half away from zero ("1024 KB" for 1,048,575 bytes).
QString formatFileSize(std::optional<qint64> bytes);

}  // namespace qv::chat
