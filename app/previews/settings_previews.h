#pragma once

#include <QString>

class QWidget;

namespace qv::app {

// A page of the settings area as the app routes it, for screenshots, over an
// in-memory backend with a signed-in user who has stored choices, one
// blocked person, push not yet allowed and an update on offer:
// "settings-hub" (the side menu from 840 wide, else the hub), "app-settings",
// "about" and "notification-settings"; "forced-update" is the update gate
// while an update is required. Null for another name.
QWidget* createSettingsPreview(const QString& name);

// The names createSettingsPreview knows.
QString settingsPreviewNames();

}  // namespace qv::app
