#pragma once

#include "core/records/enum_names.h"

namespace qv::chat {

// Where the user said an attachment comes from ("Add to chat"), printed
// "AttachmentChoice.takePhoto" and so on.
QV_ENUM(AttachmentChoice, takePhoto, recordVideo, chooseMedia, chooseFile);

}  // namespace qv::chat
