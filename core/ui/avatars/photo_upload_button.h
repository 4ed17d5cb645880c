#pragma once

#include <QWidget>

#include "core/ui/avatars/upload_callback.h"

namespace qv::core::ui {

class PavButton;

// "Upload photo": picks an image and hands it to the upload callback,
// inactive and reading "Uploading…" meanwhile. A failed pick or upload
// leaves the button idle and goes to the caller's failure handler, which
// reports it; the button shows none.
class PhotoUploadButton : public QWidget {
  Q_OBJECT

 public:
  PhotoUploadButton(PhotoUploadCallback upload, PhotoUploadFailureHandler onFailure, QWidget* parent = nullptr);

  bool isUploading() const { return m_uploading; }
  PavButton* button() const { return m_button; }
  void startUpload();

 private:
  friend class PhotoUploadFlow;
  void setUploading(bool uploading);

  PhotoUploadCallback m_upload;
  PhotoUploadFailureHandler m_onFailure;
  PavButton* m_button;
  bool m_uploading = false;
};

}  // namespace qv::core::ui
