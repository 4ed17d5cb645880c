#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <memory>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::chat {

// One upload this device runs: how far it got, whether its last run failed,
// and how to run it again.
struct AttachmentUpload {
  double progress = 0;
  bool failed = false;
  // Runs the upload again; on success the entry is removed.
  std::shared_ptr<std::function<platform::async::Task<>()>> retry;

  bool operator==(const AttachmentUpload&) const = default;
};

// The uploads of this device by attachment id, in memory only: after a
// restart nothing is left to retry. Every change makes a new map.
class ChatAttachmentUploads : public platform::state::Notifier<QMap<QString, AttachmentUpload>> {
 public:
  using Upload = std::function<platform::async::Task<>()>;

  QMap<QString, AttachmentUpload> build() override { return {}; }
  void registerUpload(const QString& id, Upload retry);
  // Ignored unless total is above 0; an entry gone comes back, not failed.
  void progress(const QString& id, qint64 sent, qint64 total);
  void markFailed(const QString& id);
  void remove(const QString& id);
  // Again from 0, when the entry exists and has its action; a failure marks it failed.
  platform::async::Task<> retry(QString id);
  // Registers the upload and runs it once: removed on success, failed otherwise.
  platform::async::Task<> runUpload(QString id, Upload upload);

 private:
  void change(const QString& id, const std::function<void(AttachmentUpload&)>& edit);
};

extern const platform::state::NotifierProvider<ChatAttachmentUploads> chatAttachmentUploadsProvider;

}  // namespace qv::chat
