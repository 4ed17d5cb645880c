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

    NumFormatKind kind() const { return kind_; }
    NumFormatGroup group() const;
    const std::string& formatCode() const { return formatCode_; }
    // Set for the standard kinds only.
    std::optional<int> id() const { return id_; }
    bool isStandard() const { return id_.has_value(); }

    bool operator==(const NumFormat& other) const {
        return kind_ == other.kind_ && formatCode_ == other.formatCode_;
    }
    std::size_t hash() const;
    // StandardNumericNumFormat(14, "mm-dd-yy"), CustomNumericNumFormat("0.0")
    std::string toString() const;

private:
    NumFormat(NumFormatKind kind, std::optional<int> id, std::string code)
        : kind_(kind), id_(id), formatCode_(std::move(code)) {}

    NumFormatKind kind_;
    std::optional<int> id_;
    std::string formatCode_;
};

}  // namespace qv::spreadsheet

template <>
struct std::hash<qv::spreadsheet::NumFormat> {
    std::size_t operator()(const qv::spreadsheet::NumFormat& format) const { return format.hash(); }
};
