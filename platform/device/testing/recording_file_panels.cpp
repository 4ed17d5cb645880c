/*
 * Both panels record the request first and then answer from one shared queue, so a test queues its
 * answers in the order in which the panels will open.
 */
#include "platform/device/testing/recording_file_panels.h"

namespace qv::platform::device {

std::optional<QString> RecordingFilePanels::nextAnswer() {
  if (answers.empty()) return std::nullopt;
  const QString answer = answers.takeFirst();
  // An empty path still uses up its place in the queue, so a cancel can be placed between two real
  // answers.
  if (answer.isEmpty()) return std::nullopt;
  return answer;
}

async::Task<std::optional<QString>> RecordingFilePanels::openFile(QString title, QList<FileFilter> filters) {
  requests.push_back({false, std::move(title), {}, std::move(filters)});
  co_return nextAnswer();
}

async::Task<std::optional<QString>> RecordingFilePanels::saveFile(QString title, QString suggestedName,
                                                                  QList<FileFilter> filters) {
  requests.push_back({true, std::move(title), std::move(suggestedName), std::move(filters)});
  co_return nextAnswer();
}

}  // namespace qv::platform::device
