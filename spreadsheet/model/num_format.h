#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace qv::spreadsheet {

enum class NumFormatKind { StandardNumeric, CustomNumeric, StandardDateTime, CustomDateTime, StandardTime };

// How a stored number is read through the format.
enum class NumFormatGroup { Numeric, DateTime, Time };

// A number format: its kind and code; the standard kinds also carry the id
// of their built-in entry. Two formats are equal when kind and code are.
class NumFormat {
 public:
  static NumFormat standardNumeric(int id, std::string code);
  static NumFormat customNumeric(std::string code);
  static NumFormat standardDateTime(int id, std::string code);
  static NumFormat customDateTime(std::string code);
  static NumFormat standardTime(int id, std::string code);
  // "General", id 0.
  static const NumFormat& general();

  NumFormatKind kind() const { return m_kind; }
  NumFormatGroup group() const;
  const std::string& formatCode() const { return m_formatCode; }
  // Set for the standard kinds only.
  std::optional<int> id() const { return m_id; }
  bool isStandard() const { return m_id.has_value(); }

  bool operator==(const NumFormat& other) const { return m_kind == other.m_kind && m_formatCode == other.m_formatCode; }
  std::size_t hash() const;
  // StandardNumericNumFormat(14, "mm-dd-yy"), CustomNumericNumFormat("0.0")
  std::string toString() const;

 private:
  NumFormat(NumFormatKind kind, std::optional<int> id, std::string code)
      : m_kind(kind), m_id(id), m_formatCode(std::move(code)) {}

  NumFormatKind m_kind;
  std::optional<int> m_id;
  std::string m_formatCode;
};

}  // namespace qv::spreadsheet

template <>
struct std::hash<qv::spreadsheet::NumFormat> {
  std::size_t operator()(const qv::spreadsheet::NumFormat& format) const { return format.hash(); }
};
