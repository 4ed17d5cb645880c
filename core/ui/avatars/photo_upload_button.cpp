/*
 * Runs a pick followed by an upload behind a single button. A tap or a direct startUpload spawns a
 * coroutine that awaits the picker, marks the button busy, awaits the upload callback, then sets
 * the button idle and hands on any exception. The view can be destroyed during either wait, so the
 * coroutine holds it by QPointer and checks it after each.
 */
#include "core/ui/avatars/photo_upload_button.h"

#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/ui/avatars/gallery_image.h"
#include "core/ui/controls/pav_button.h"

namespace qv::core::ui {

class PhotoUploadFlow {
 public:
  static platform::async::Task<> run(QPointer<PhotoUploadButton> view) {
    std::exception_ptr failure;
    try {
      std::optional<platform::device::PickedImage> picked = co_await pickGalleryImage();
      // A cancelled pick can simply return, because the button has not been marked busy yet.
      if (!picked || !view) co_return;
      view->setUploading(true);
      // The copy lives in the coroutine frame, so the callable and its captures outlast a view
      // destroyed during the upload.
      PhotoUploadCallback upload = view->m_upload;
      co_await upload(std::move(*picked));
    } catch (...) {
      // Kept for after the try block, so that failures of the pick and of the upload share one
      // ending and the handler finds the button idle again.
      failure = std::current_exception();
    }
    if (!view) co_return;
    view->setUploading(false);
    if (failure) view->m_onFailure(failure);
  }
};

PhotoUploadButton::PhotoUploadButton(PhotoUploadCallback upload, PhotoUploadFailureHandler onFailure, QWidget* parent)
    : QWidget(parent),
      m_upload(std::move(upload)),
      m_onFailure(std::move(onFailure)),
      m_button(new PavButton(
          QStringLiteral("Upload photo"), [this] { startUpload(); },
          {.icon = QStringLiteral("file_upload"), .tier = PavPillTier::outlined, .height = 36}, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // An empty handler would otherwise come to light only at the first failure, as a
  // bad_function_call.
  if (!m_onFailure) throw std::invalid_argument("PhotoUploadButton needs a failure handler");
}

void PhotoUploadButton::startUpload() {
  if (m_uploading) return;
  platform::async::spawn(PhotoUploadFlow::run(this), QStringLiteral("photo upload"));
}

void PhotoUploadButton::setUploading(bool uploading) {
  m_uploading = uploading;
  m_button->setLabel(uploading ? QStringLiteral("Uploading…") : QStringLiteral("Upload photo"));
  // An empty function leaves the button without an action while the upload runs.
  m_button->setAction(uploading ? std::function<void()>() : [this] { startUpload(); });
}

}  // namespace qv::core::ui
