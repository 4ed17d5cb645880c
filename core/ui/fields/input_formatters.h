#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace qv::core::ui {

// A text input's value: its text and selection (anchor == cursor when
// nothing is selected), in UTF-16 positions.
struct EditValue {
  QString text;
  int anchor = 0;
  int cursor = 0;

  bool hasSelection() const { return anchor != cursor; }
  bool operator==(const EditValue&) const = default;
};

// Asked for every edit with the value before it and the proposed one;
// returns the value to keep.
class InputFormatter {
 public:
  virtual ~InputFormatter() = default;
  virtual EditValue format(const EditValue& before, const EditValue& proposed) const = 0;
};

using InputFormatters = std::vector<std::shared_ptr<const InputFormatter>>;

// Runs the formatters in order, each on the result of the one before.
EditValue applyFormatters(const InputFormatters& formatters, const EditValue& before, const EditValue& proposed);

// Refuses a whole edit that would give more than maxLines lines.
class MaxLinesFormatter : public InputFormatter {
 public:
  explicit MaxLinesFormatter(int maxLines) : m_maxLines(maxLines) {}
  int maxLines() const { return m_maxLines; }
  EditValue format(const EditValue& before, const EditValue& proposed) const override;

 private:
  int m_maxLines;
};

// The proposed text in capitals, selection unchanged.
class UpperCaseFormatter : public InputFormatter {
 public:
  EditValue format(const EditValue& before, const EditValue& proposed) const override;
};

// At most maxLength characters (user-perceived characters, so an emoji or
// an accented letter counts once): typing at the limit has no effect and
// longer pasted text is cut to the limit.
class LengthLimitFormatter : public InputFormatter {
 public:
  explicit LengthLimitFormatter(int maxLength) : m_maxLength(maxLength) {}
  int maxLength() const { return m_maxLength; }
  EditValue format(const EditValue& before, const EditValue& proposed) const override;

 private:
  int m_maxLength;
};

// The number of user-perceived characters of the text.
int characterCount(const QString& text);

}  // namespace qv::core::ui
