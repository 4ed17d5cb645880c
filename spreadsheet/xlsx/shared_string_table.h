#pragma once

#include "spreadsheet/xml/xml_document.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv::spreadsheet {

// One si item of the shared strings part. A rich item keeps its markup as a
// small document of its own; a plain one gets one only when asked for.
class SharedStringEntry {
public:
    SharedStringEntry(std::string text, bool rich, std::shared_ptr<XmlDocument> element);

    const std::string& text() const { return text_; }
    bool rich() const { return rich_; }
    // The si element; none for a plain item until entryElement builds it.
    pugi::xml_node element() const { return element_ ? element_->root() : pugi::xml_node(); }
    bool hasElement() const { return element_ != nullptr; }
    void setElement(std::shared_ptr<XmlDocument> element) { element_ = std::move(element); }

    // Equal when the texts are; the hash of the text is computed once.
    bool operator==(const SharedStringEntry& other) const;
    std::size_t hash() const;

private:
    std::string text_;
    bool rich_;
    std::shared_ptr<XmlDocument> element_;
    mutable std::optional<std::size_t> hash_;
};

// The shared strings of one workbook: entries by position (the index a cell
// of type "s" carries) and, for each key, the first position holding it.
// Entries live in a deque so the index can key on views of their texts.
class SharedStringTable {
public:
    SharedStringTable() = default;
    SharedStringTable(const SharedStringTable&) = delete;
    SharedStringTable& operator=(const SharedStringTable&) = delete;

    std::size_t size() const { return entries_.size(); }
    const SharedStringEntry& operator[](std::size_t position) const { return entries_[position]; }
    SharedStringEntry& operator[](std::size_t position) { return entries_[position]; }
    // The first position whose entry has the key, or none.
    std::optional<std::size_t> positionOfKey(std::string_view key) const;

    // Appends the entry; its key is its text for a plain entry, the given
    // markup for a rich one.
    void append(SharedStringEntry entry, std::optional<std::string> richKey = std::nullopt);

private:
    std::deque<SharedStringEntry> entries_;
    std::deque<std::string> richKeys_;
    std::unordered_map<std::string_view, std::size_t> keyIndex_;
};

}  // namespace qv::spreadsheet
