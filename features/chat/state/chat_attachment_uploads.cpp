/*
 * Keeps the state of running and failed uploads and lets a failed one run again. runUpload
 * registers an upload wrapped in an action that removes its entry on success, then runs that
 * action; retry resets the entry and runs the same action. Both catch whatever it throws and mark
 * the entry failed, so their callers see failures only in the state.
 */
#include "features/chat/state/chat_attachment_uploads.h"

namespace qv::chat {

namespace async = platform::async;

void ChatAttachmentUploads::change(const QString& id, const std::function<void(AttachmentUpload&)>& edit) {
  QMap<QString, AttachmentUpload> next = state();
  // Indexing creates a default entry for an unknown id, so an edit can bring back one that was
  // removed.
  edit(next[id]);
  setState(std::move(next));
}

void ChatAttachmentUploads::registerUpload(const QString& id, Upload retry) {
  // The retry runs the upload and removes the entry once it has landed.
  auto again = std::make_shared<Upload>();
  ChatAttachmentUploads* self = this;
  // The action is stored in this notifier's own state, so it holds the notifier weakly; a strong
  // pointer would keep the notifier alive through itself.
  const auto keep = keepSelf();
  *again = [self, id, retry, weak = std::weak_ptr<platform::state::detail::NotifierCore>(keep)]() -> async::Task<> {
    // Everything is passed as a parameter and so copied into the coroutine's frame, which then
    // doesn't depend on the lambda that started it.
    return [](Upload upload, QString uploadId, ChatAttachmentUploads* uploads,
              std::weak_ptr<platform::state::detail::NotifierCore> alive) -> async::Task<> {
      async::Task<> running = upload();
      co_await running;
      // If the notifier is gone by the time the upload lands, there is no entry left to remove.
      if (alive.lock()) uploads->remove(uploadId);
    }(retry, id, self, weak);
  };
  change(id, [&](AttachmentUpload& entry) { entry = AttachmentUpload{.retry = again}; });
}

void ChatAttachmentUploads::progress(const QString& id, qint64 sent, qint64 total) {
  if (total <= 0) return;
  change(id, [&](AttachmentUpload& entry) { entry.progress = double(sent) / double(total); });
}

void ChatAttachmentUploads::markFailed(const QString& id) {
  change(id, [](AttachmentUpload& entry) { entry.failed = true; });
}

void ChatAttachmentUploads::remove(const QString& id) {
  if (!state().contains(id)) return;
  QMap<QString, AttachmentUpload> next = state();
  next.remove(id);
  setState(std::move(next));
}

async::Task<> ChatAttachmentUploads::retry(QString id) {
  const auto found = state().constFind(id);
  if (found == state().constEnd() || !found->retry) co_return;
  // Success removes the entry while the action is still running; this copy keeps the action alive
  // until it ends.
  const std::shared_ptr<Upload> again = found->retry;
  const auto keep = keepSelf();
  change(id, [](AttachmentUpload& entry) {
    entry.progress = 0;
    entry.failed = false;
  });
  try {
    async::Task<> running = (*again)();
    co_await running;
  } catch (...) {
    markFailed(id);
  }
}

async::Task<> ChatAttachmentUploads::runUpload(QString id, Upload upload) {
  const auto keep = keepSelf();
  registerUpload(id, std::move(upload));
  // The wrapped action is run, not the bare upload, since only the wrapper removes the entry.
  const std::shared_ptr<Upload> once = state().value(id).retry;
  try {
    async::Task<> running = (*once)();
    co_await running;
  } catch (...) {
    markFailed(id);
  }
}

const platform::state::NotifierProvider<ChatAttachmentUploads> chatAttachmentUploadsProvider(
    "chatAttachmentUploadsProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::chat
