#pragma once

#include <QColor>
#include <QString>

#include "core/records/enum_names.h"

namespace qv::core {

// The kind alone picks the background: success green, error red, info teal.
QV_ENUM(SnackBarType, success, error, info);

QColor snackbarBackground(SnackBarType type);

struct SnackbarMessage {
  QString text;
  SnackBarType type = SnackBarType::info;
  bool operator==(const SnackbarMessage&) const = default;
};

inline SnackbarMessage errorSnackbarMessage(const QString& text) { return {text, SnackBarType::error}; }

}  // namespace qv::core
