#include "core/ui/avatars/photo_upload_button.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/ui/avatars/gallery_image.h"
#include "core/ui/controls/pav_button.h"

namespace qv::core::ui {

class PhotoUploadFlow {
 public:
  static platform::async::Task<> run(QPointer<PhotoUploadButton> view) {
    std::optional<platform::device::PickedImage> picked = co_await pickGalleryImage();
    if (!picked || !view) co_return;
    view->setUploading(true);
    PhotoUploadCallback upload = view->upload_;
    std::exception_ptr failure;
    try {
      co_await upload(std::move(*picked));
    } catch (...) {
      failure = std::current_exception();
    }
    if (view) view->setUploading(false);
    if (failure) std::rethrow_exception(failure);
  }
};

PhotoUploadButton::PhotoUploadButton(PhotoUploadCallback upload, QWidget* parent)
    : QWidget(parent),
      upload_(std::move(upload)),
      button_(new PavButton(QStringLiteral("Upload photo"), [this] { startUpload(); },
                            {.icon = QStringLiteral("file_upload"), .tier = PavPillTier::outlined, .height = 36}, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PhotoUploadButton::startUpload() {
  if (uploading_) return;
  platform::async::spawn(PhotoUploadFlow::run(this), QStringLiteral("photo upload"));
}

void PhotoUploadButton::setUploading(bool uploading) {
  uploading_ = uploading;
  button_->setLabel(uploading ? QStringLiteral("Uploading…") : QStringLiteral("Upload photo"));
  button_->setAction(uploading ? std::function<void()>() : [this] { startUpload(); });
}

}  // namespace qv::core::ui
