#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "core/records/enum_names.h"

namespace qv::core {

// The kind alone picks the background: success green, error red, info teal.
QV_ENUM(SnackBarType, success, error, info);

QColor snackbarBackground(SnackBarType type);

struct SnackbarMessage {
  QString text;
  SnackBarType type = SnackBarType::info;
  // An action at the message's end ("View"): a tap runs it and closes the
  // message. None when the label is empty.
  QString actionLabel;
  std::function<void()> onAction;

  bool operator==(const SnackbarMessage& other) const {
    return text == other.text && type == other.type && actionLabel == other.actionLabel;
  }
};

inline SnackbarMessage errorSnackbarMessage(const QString& text) { return {text, SnackBarType::error}; }

}  // namespace qv::core
