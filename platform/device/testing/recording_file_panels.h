#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/device/file_panels.h"

namespace qv::platform::device {

// Answers with queued paths (an empty path, or an empty queue, answers as
// a cancel) and records each request.
class RecordingFilePanels final : public FilePanels {
 public:
  struct Request {
    bool save;
    QString title;
    QString suggestedName;
    QList<FileFilter> filters;
  };
  async::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters) override;
  async::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                               QList<FileFilter> filters) override;

  QStringList answers;  // taken from the front
  std::vector<Request> requests;

 private:
  std::optional<QString> nextAnswer();
};

}  // namespace qv::platform::device
