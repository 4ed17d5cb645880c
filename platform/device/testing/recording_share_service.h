#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/device/share_service.h"

namespace qv::platform::device {

// Records what was shared and answers `result`; an empty text fails as the
// real service does.
class RecordingShareService final : public ShareService {
 public:
  struct SharedFile {
    QByteArray bytes;
    QString fileName;
    QString contentType;
  };
  struct SharedText {
    QString text;
    QString subject;
  };
  async::Task<ShareResult> shareFile(QByteArray bytes, QString fileName, QString contentType) override;
  async::Task<ShareResult> shareText(QString text, QString subject = {}) override;

  std::vector<SharedFile> files;
  std::vector<SharedText> texts;
  ShareResult result = ShareResult::shared;
};

}  // namespace qv::platform::device
