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

// Holds the text in memory, for tests.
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
