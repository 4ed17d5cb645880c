#pragma once

#include <QString>

class QWidget;

// What the invite screen and the settings' invite section do with a code.
namespace qv::teams {

// The code on the clipboard, then, while the view is still shown, the green
// snackbar with `copiedText` ("Code copied", "Invite code copied").
void copyInviteCode(QWidget* context, const QString& code, const QString& copiedText);
// The share message and subject to the share service; its answer is ignored.
void shareInviteCode(QWidget* context, const QString& code, const QString& teamName);

}  // namespace qv::teams
