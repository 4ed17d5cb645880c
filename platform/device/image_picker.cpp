/*
 * Lets the user choose an image, reads it, scales it to fit and writes it as a JPEG to a temporary
 * file. The result carries the same bytes as that file, so a caller can use either. A cancelled
 * panel ends the task with nothing, while an unreadable image or a failed write ends it with an
 * error.
 */
#include "platform/device/image_picker.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryFile>

#include "platform/device/device_error.h"
#include "platform/device/file_panels.h"
#include "platform/device/scaled_jpeg.h"

namespace qv::platform::device {
namespace {

FileFilter imageFilter() {
  QStringList extensions;
  // Asks Qt's installed image plugins, so the panel offers what the reader below can decode.
  for (const QByteArray& format : QImageReader::supportedImageFormats()) extensions.append(QString::fromLatin1(format));
  return {"Images", extensions};
}

QString writeTemporaryJpeg(const QByteArray& bytes) {
  QTemporaryFile file(QDir(QDir::tempPath()).filePath("quorvale-image-XXXXXX.jpg"));
  file.setAutoRemove(false);  // the caller uploads it after this returns
  // A short write counts as a failure too, for example on a full disk.
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
    throw DeviceError("write-failed", "Could not write the picked image: " + file.errorString());
  }
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // Nothing here deletes the file later; that is left to whoever receives the path.
  return file.fileName();
}

}  // namespace

async::Task<std::optional<PickedImage>> DesktopImagePicker::pickImage(ImagePickOptions options) {
  // Built before the co_await: the compiler mishandles array temporaries
  // (string literals) inside an awaited expression.
  QString title = QStringLiteral("Choose a photo");
  QList<FileFilter> filters{imageFilter()};
  const std::optional<QString> path = co_await m_panels.openFile(std::move(title), std::move(filters));
  if (!path) co_return std::nullopt;
  QImageReader reader(*path);
  reader.setAutoTransform(true);  // honour the camera's orientation
  const QImage image = reader.read();
  // The panel filters by name only: text saved as notes.png gets through it and is stopped here.
  if (image.isNull()) {
    throw DeviceError("invalid-image", QString("%1 is not a readable image: %2").arg(*path, reader.errorString()));
  }
  const JpegImage jpeg = encodeScaledJpeg(image, options.maxSize, options.quality);
  PickedImage picked;
  picked.path = writeTemporaryJpeg(jpeg.bytes);
  picked.bytes = jpeg.bytes;
  picked.size = jpeg.size;
  co_return picked;
}

}  // namespace qv::platform::device
