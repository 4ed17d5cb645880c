#pragma once

#include <QWidget>

#include "core/ui/avatars/upload_callback.h"

class QVariantAnimation;

namespace qv::core::ui {

class InitialsAvatar;
class Pressable;

// The team photo where it can be changed: the avatar with an edit badge that
// picks a new image and hands it to the upload callback, and an overlay with
// a spinner while the upload runs. A failed pick or upload goes through the
// error path (reportError of the container handed down to the avatar) with
// the failure message.
class EditableAvatar : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kSize = 72;
  static constexpr double kRadius = 20.88;
  static constexpr double kBadgeSize = 30;
  static constexpr double kBadgeOverhang = 4;
  static inline const QString kFailureMessage = QStringLiteral("Couldn't upload that photo");

  EditableAvatar(const QString& name, const QString& photoUrl, const QColor& background, PhotoUploadCallback upload,
                 QWidget* parent = nullptr);

  bool isUploading() const { return m_uploading; }
  Pressable* badge() const { return m_badge; }
  InitialsAvatar* avatar() const { return m_avatar; }
  // What a tap on the badge does.
  void startUpload();

  QSize sizeHint() const override;

 private:
  friend class EditableAvatarFlow;
  void setUploading(bool uploading);
  void reportFailure(std::exception_ptr error);

  PhotoUploadCallback m_upload;
  InitialsAvatar* m_avatar;
  QWidget* m_overlay;
  Pressable* m_badge;
  bool m_uploading = false;
};

}  // namespace qv::core::ui
