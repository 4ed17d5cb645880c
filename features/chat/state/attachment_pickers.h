#pragma once

#include <QString>
#include <optional>

#include "features/chat/models/attachment_choice.h"
#include "platform/async/task.h"
#include "platform/state/providers.h"

namespace qv::platform::device {
class FilePanels;
}

namespace qv::chat {

// Picks the local file of a choice; nothing when the user cancels.
class AttachmentPickers {
 public:
  virtual ~AttachmentPickers() = default;
  virtual platform::async::Task<std::optional<QString>> pick(AttachmentChoice choice) = 0;
};

// A desktop has no camera of its own to take with: a photo or a video is
// picked among the files the camera left, the library offers both kinds,
// and a file may be of any type.
class PanelAttachmentPickers final : public AttachmentPickers {
 public:
  explicit PanelAttachmentPickers(platform::device::FilePanels& panels) : m_panels(panels) {}
  platform::async::Task<std::optional<QString>> pick(AttachmentChoice choice) override;

 private:
  platform::device::FilePanels& m_panels;
};

extern const platform::state::Provider<AttachmentPickers*> chatAttachmentPickersProvider;

}  // namespace qv::chat
