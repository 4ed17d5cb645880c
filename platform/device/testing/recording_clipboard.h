#pragma once

#include <QString>

#include "platform/device/clipboard.h"

namespace qv::platform::device {

// Holds the text in memory and counts the writes.
class RecordingClipboard final : public Clipboard {
 public:
  void setText(const QString& text) override {
    m_text = text;
    ++writes;
  }
  QString text() const override { return m_text; }
  int writes = 0;

 private:
  QString m_text;
};

}  // namespace qv::platform::device
