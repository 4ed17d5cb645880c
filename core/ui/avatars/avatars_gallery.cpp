/*
 * Lays out one row of sample avatars, then an editable avatar and an upload button, both with an
 * upload that does nothing and finishes at once.
 */
#include "core/ui/avatars/avatars_gallery.h"

#include <QHBoxLayout>

#include "core/errors/error_path.h"

#include "core/ui/avatars/editable_avatar.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/avatars/photo_upload_button.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {

QWidget* createAvatarsGallerySection(QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* row = new QHBoxLayout(section);
  row->setSpacing(14);
  // Covers lower case, a single word, non-ASCII text and an empty name.
  const char* names[] = {"Ada Lovelace", "riverside rovers", "Zoë", "\xF0\x9F\x8F\x80 Hoops", "Émile Zola", ""};
  double size = 56;
  for (const char* name : names) {
    row->addWidget(new InitialsAvatar(QString::fromUtf8(name), {.size = size}), 0, Qt::AlignVCenter);
    // Gives 56, 50, 44, 38, 32 and then 30, where the lower limit holds.
    size = std::max(30.0, size - 6);
  }
  auto noUpload = [](platform::device::PickedImage) -> platform::async::Task<> { co_return; };
  row->addWidget(new EditableAvatar("Riverside Rovers", {}, QColor(0x2F6FED), noUpload), 0, Qt::AlignVCenter);
  auto report = [section](std::exception_ptr error) {
    // The container is looked up when an error occurs, not while the section is being built.
    reportError(platform::state::containerOf(section), section, std::move(error));
  };
  row->addWidget(new PhotoUploadButton(noUpload, report), 0, Qt::AlignVCenter);
  row->addStretch();
  return section;
}

}  // namespace qv::core::ui
