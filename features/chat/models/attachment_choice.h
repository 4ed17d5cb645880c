#pragma once

namespace qv::chat {

// Where the user said an attachment comes from ("Add to chat").
enum class AttachmentChoice { takePhoto, recordVideo, chooseMedia, chooseFile };

}  // namespace qv::chat
