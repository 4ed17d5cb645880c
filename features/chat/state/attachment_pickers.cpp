/*
 * Turns an attachment choice into a title and file filters for the desktop's open-file panel, and
 * hands back the path picked. A provider gives the rest of the program the one picker, through its
 * interface.
 */
#include "features/chat/state/attachment_pickers.h"

#include "platform/device/file_panels.h"

namespace qv::chat {

namespace {

using platform::device::FileFilter;

const FileFilter kPhotos{QStringLiteral("Photos"),
                         {"jpg", "jpeg", "png", "heic", "heif", "webp", "gif", "bmp", "tif", "tiff"}};
const FileFilter kVideos{QStringLiteral("Videos"), {"mp4", "mov", "m4v", "webm", "mkv", "avi", "3gp"}};

}  // namespace

platform::async::Task<std::optional<QString>> PanelAttachmentPickers::pick(AttachmentChoice choice) {
  QString title;
  QList<FileFilter> filters;
  switch (choice) {
    case AttachmentChoice::takePhoto:
      title = QStringLiteral("Take Photo");
      filters = {kPhotos};
      break;
    case AttachmentChoice::recordVideo:
      title = QStringLiteral("Record Video");
      filters = {kVideos};
      break;
    case AttachmentChoice::chooseMedia:
      title = QStringLiteral("Choose from Library");
      // The combined filter comes first, followed by one for each kind to narrow the list.
      filters = {FileFilter{QStringLiteral("Photos and videos"), kPhotos.extensions + kVideos.extensions}, kPhotos,
                 kVideos};
      break;
    // The filters stay empty, as a file may be of any type.
    case AttachmentChoice::chooseFile: title = QStringLiteral("Choose File"); break;
  }
  platform::async::Task<std::optional<QString>> opening = m_panels.openFile(title, filters);
  co_return co_await opening;
}

const platform::state::Provider<AttachmentPickers*> chatAttachmentPickersProvider(
    "chatAttachmentPickersProvider", [](platform::state::Ref&) -> AttachmentPickers* {
      // Built on the first read and kept until the program exits, so the pointer handed out
      // doesn't depend on a container's life.
      static PanelAttachmentPickers pickers(platform::device::desktopFilePanels());
      return &pickers;
    });

}  // namespace qv::chat
