/*
 * Passes plain text to and from the system clipboard, which needs an existing QGuiApplication.
 */
#include "platform/device/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qv::platform::device {

void SystemClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString SystemClipboard::text() const { return QGuiApplication::clipboard()->text(); }

}  // namespace qv::platform::device
