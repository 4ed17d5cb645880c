#pragma once

#include <QWidget>

#include "core/ui/avatars/upload_callback.h"

namespace qv::core::ui {

class PavButton;

// "Upload photo": picks an image and hands it to the upload callback,
// inactive and reading "Uploading…" meanwhile. A failed upload clears the
// busy state and goes on to the caller, who reports it; the button shows none.
class PhotoUploadButton : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoUploadButton(PhotoUploadCallback upload, QWidget* parent = nullptr);

  bool isUploading() const { return uploading_; }
  PavButton* button() const { return button_; }
  void startUpload();

 private:
  friend class PhotoUploadFlow;
  void setUploading(bool uploading);

  PhotoUploadCallback upload_;
  PavButton* button_;
  bool uploading_ = false;
};

}  // namespace qv::core::ui
