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

  bool isUploading() const { return m_uploading; }
  PavButton* button() const { return m_button; }
  void startUpload();

 private:
  friend class PhotoUploadFlow;
  void setUploading(bool uploading);

  PhotoUploadCallback m_upload;
  PavButton* m_button;
  bool m_uploading = false;
};

}  // namespace qv::core::ui
