/*
 * Puts the clipboard's plain text behind an interface, so callers can be given another
 * implementation in place of the system's.
 */
#pragma once

#include <QString>

namespace qv::platform::device {

// Plain-text clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const QString& text) = 0;
  virtual QString text() const = 0;
};

// The system clipboard.
class SystemClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override;
  QString text() const override;
};

}  // namespace qv::platform::device
