#pragma once

#include <QByteArray>
#include <QString>

#include "platform/async/task.h"

namespace qv::platform::device {

class Clipboard;
class FilePanels;

// `copied`: the text went to the clipboard, as on a desktop without a share
// sheet; the caller tells the user so.
enum class ShareResult { shared, copied, dismissed, unavailable };

// Hands generated files and texts to the user.
class ShareService {
 public:
  virtual ~ShareService() = default;
  // Lets the user keep the bytes as a file named fileName of the content
  // type; completes once saved or dismissed.
  virtual async::Task<ShareResult> shareFile(QByteArray bytes, QString fileName, QString contentType) = 0;
  // Fails with DeviceError "invalid-argument" for an empty text.
  virtual async::Task<ShareResult> shareText(QString text, QString subject = {}) = 0;
};

// On the desktop a file is saved to a place the user picks in a save panel,
// and a text goes to the clipboard.
class DesktopShareService final : public ShareService {
 public:
  DesktopShareService(FilePanels& panels, Clipboard& clipboard) : m_panels(panels), m_clipboard(clipboard) {}
  // A file that cannot be written fails with DeviceError "write-failed".
  async::Task<ShareResult> shareFile(QByteArray bytes, QString fileName, QString contentType) override;
  async::Task<ShareResult> shareText(QString text, QString subject = {}) override;

 private:
  FilePanels& m_panels;
  Clipboard& m_clipboard;
};

}  // namespace qv::platform::device
