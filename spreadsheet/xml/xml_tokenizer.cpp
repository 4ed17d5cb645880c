#include "spreadsheet/xml/xml_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/utf8_validation.h"

namespace qv::spreadsheet {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Past this many attributes the duplicate check sorts instead of comparing
// every pair, so one huge start tag cannot cost quadratic time.
constexpr std::size_t kPairwiseDuplicateLimit = 16;

enum : unsigned char { kNameStart = 1, kNameChar = 2 };

constexpr std::array<unsigned char, 256> makeNameTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        bool part = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[c] = static_cast<unsigned char>((start ? kNameStart : 0) | (part ? kNameChar : 0));
    }
    return table;
}
constexpr std::array<unsigned char, 256> kNameTable = makeNameTable();

// The target "xml", in any letter case, belongs to the declaration.
bool isReservedTarget(std::string_view target) {
    return target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The code point of a character reference's digits, or none when it names
// no character that text can hold (NUL, a surrogate, past U+10FFFF).
std::optional<char32_t> characterReference(std::string_view digits) {
    bool hex = !digits.empty() && digits[0] == 'x';
    if (hex) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF) return std::nullopt;
    }
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

}  // namespace

XmlTokenizer::XmlTokenizer(std::string_view text, std::optional<std::string> part)
    : input_(text), part_(std::move(part)) {
    validateUtf8(input_, part_);
    if (const void* nul = std::memchr(input_.data(), '\0', input_.size())) {
        fail("a NUL character", static_cast<std::size_t>(static_cast<const char*>(nul) - input_.data()));
    }
    if (input_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

XmlEventKind XmlTokenizer::next() {
    name_ = {};
    text_ = {};
    selfClosing_ = false;
    attributes_.clear();
    if (finished_) return kind_ = XmlEventKind::EndOfDocument;
    if (open_.empty()) {
        skipWhitespace();
        if (pos_ >= input_.size()) return finish();
        if (input_[pos_] != '<') fail("text outside the root element", pos_);
    }
    eventStart_ = pos_;
    if (pos_ >= input_.size()) return finish();
    return input_[pos_] == '<' ? readMarkup() : readText();
}

XmlEventKind XmlTokenizer::readMarkup() {
    std::string_view rest = input_.substr(pos_);
    if (rest.starts_with("<!--")) return readDelimited(XmlEventKind::Comment, 4, "-->");
    if (rest.starts_with("<![CDATA[")) {
        if (open_.empty()) fail("a CDATA section outside the root element", pos_);
        return readDelimited(XmlEventKind::CData, 9, "]]>");
    }
    if (rest.starts_with("<!DOCTYPE")) fail("a DOCTYPE declaration, which is not accepted", pos_);
    if (rest.starts_with("<!")) fail("an unknown markup declaration", pos_);
    if (rest.starts_with("<?")) return readProcessingInstruction();
    if (rest.starts_with("</")) return readEndTag();
    return readStartTag();
}

XmlEventKind XmlTokenizer::readDelimited(XmlEventKind kind, std::size_t openLength, std::string_view close) {
    std::size_t contentStart = pos_ + openLength;
    std::size_t end = input_.find(close, contentStart);
    if (end == std::string_view::npos) fail("an unclosed comment or CDATA section", pos_);
    text_ = input_.substr(contentStart, end - contentStart);
    pos_ = end + close.size();
    return kind_ = kind;
}

XmlEventKind XmlTokenizer::readProcessingInstruction() {
    std::size_t start = pos_;
    pos_ += 2;
    name_ = readName();
    if (name_.empty()) fail("a processing instruction without a target", start);
    if (isReservedTarget(name_) && !open_.empty()) fail("an XML declaration inside an element", start);
    std::size_t end = input_.find("?>", pos_);
    if (end == std::string_view::npos) fail("an unclosed processing instruction", start);
    skipWhitespace();
    text_ = input_.substr(std::min(pos_, end), end - std::min(pos_, end));
    pos_ = end + 2;
    return kind_ = XmlEventKind::ProcessingInstruction;
}

XmlEventKind XmlTokenizer::readStartTag() {
    std::size_t start = pos_;
    if (open_.empty() && rootSeen_) fail("a second root element", start);
    ++pos_;
    name_ = readName();
    if (name_.empty()) fail("a '<' that starts no element name", start);
    readAttributes();
    rootSeen_ = true;
    if (!selfClosing_) open_.push_back(name_);
    return kind_ = XmlEventKind::StartElement;
}

void XmlTokenizer::readAttributes() {
    values_.clear();
    for (;;) {
        std::size_t before = pos_;
        skipWhitespace();
        if (pos_ >= input_.size()) fail("an unclosed start tag", eventStart_);
        char c = input_[pos_];
        if (c == '>') {
            ++pos_;
            break;
        }
        if (c == '/') {
            if (pos_ + 1 >= input_.size() || input_[pos_ + 1] != '>') fail("a '/' not followed by '>'", pos_);
            pos_ += 2;
            selfClosing_ = true;
            break;
        }
        if (pos_ == before) fail("no space before an attribute", pos_);
        std::size_t nameAt = pos_;
        std::string_view name = readName();
        if (name.empty()) fail("a character that starts no attribute name", nameAt);
        skipWhitespace();
        if (pos_ >= input_.size() || input_[pos_] != '=') fail("an attribute without '='", nameAt);
        ++pos_;
        skipWhitespace();
        if (pos_ >= input_.size() || (input_[pos_] != '"' && input_[pos_] != '\'')) {
            fail("an attribute value without quotes", nameAt);
        }
        char quote = input_[pos_];
        std::size_t valueAt = pos_ + 1;
        std::size_t end = input_.find(quote, valueAt);
        if (end == std::string_view::npos) fail("an unclosed attribute value", nameAt);
        std::string_view raw = input_.substr(valueAt, end - valueAt);
        if (raw.find('<') != std::string_view::npos) fail("a '<' inside an attribute value", nameAt);
        RawAttribute attribute{name, raw, 0, 0, false};
        if (raw.find('&') != std::string_view::npos) {
            attribute.resolvedAt = values_.size();
            resolveReferences(raw, values_);
            attribute.resolvedSize = values_.size() - attribute.resolvedAt;
            attribute.resolved = true;
        }
        attributes_.push_back(attribute);
        pos_ = end + 1;
    }
    checkDuplicateAttributes();
}

void XmlTokenizer::checkDuplicateAttributes() {
    if (attributes_.size() <= kPairwiseDuplicateLimit) {
        for (std::size_t i = 1; i < attributes_.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (attributes_[i].name == attributes_[j].name) fail("a duplicate attribute", eventStart_);
            }
        }
        return;
    }
    sortedNames_.clear();
    for (const RawAttribute& attribute : attributes_) sortedNames_.push_back(attribute.name);
    std::sort(sortedNames_.begin(), sortedNames_.end());
    if (std::adjacent_find(sortedNames_.begin(), sortedNames_.end()) != sortedNames_.end()) {
        fail("a duplicate attribute", eventStart_);
    }
}

XmlEventKind XmlTokenizer::readEndTag() {
    std::size_t start = pos_;
    pos_ += 2;
    name_ = readName();
    skipWhitespace();
    if (name_.empty() || pos_ >= input_.size() || input_[pos_] != '>') fail("a malformed end tag", start);
    ++pos_;
    if (open_.empty()) fail("an end tag without a start tag", start);
    if (open_.back() != name_) {
        fail("the end tag </" + std::string(name_) + "> where </" + std::string(open_.back()) + "> belongs", start);
    }
    open_.pop_back();
    return kind_ = XmlEventKind::EndElement;
}

XmlEventKind XmlTokenizer::readText() {
    const void* lt = std::memchr(input_.data() + pos_, '<', input_.size() - pos_);
    std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - input_.data()) : input_.size();
    std::string_view raw = input_.substr(pos_, end - pos_);
    if (raw.find('&') == std::string_view::npos) {
        text_ = raw;
    } else {
        textBuffer_.clear();
        resolveReferences(raw, textBuffer_);
        text_ = textBuffer_;
    }
    pos_ = end;
    return kind_ = XmlEventKind::Text;
}

void XmlTokenizer::resolveReferences(std::string_view raw, std::string& out) {
    const std::size_t base = static_cast<std::size_t>(raw.data() - input_.data());
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, amp - i));
        std::size_t semicolon = raw.find(';', amp + 1);
        if (semicolon == std::string_view::npos) fail("an unterminated reference", base + amp);
        std::string_view entity = raw.substr(amp + 1, semicolon - amp - 1);
        if (entity == "amp") {
            out += '&';
        } else if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else if (entity.starts_with('#')) {
            auto code = characterReference(entity.substr(1));
            if (!code) fail("a character reference to no valid character", base + amp);
            appendUtf8(out, *code);
        } else {
            fail("a reference to an unknown entity", base + amp);
        }
        i = semicolon + 1;
    }
}

std::string_view XmlTokenizer::readName() {
    std::size_t start = pos_;
    if (pos_ >= input_.size() || !(kNameTable[static_cast<unsigned char>(input_[pos_])] & kNameStart)) return {};
    ++pos_;
    while (pos_ < input_.size() && (kNameTable[static_cast<unsigned char>(input_[pos_])] & kNameChar)) ++pos_;
    return input_.substr(start, pos_ - start);
}

void XmlTokenizer::skipWhitespace() {
    while (pos_ < input_.size() && isXmlSpace(input_[pos_])) ++pos_;
}

XmlEventKind XmlTokenizer::finish() {
    if (!open_.empty()) fail("the element <" + std::string(open_.back()) + "> is not closed", input_.size());
    if (!rootSeen_) fail("no root element", input_.size());
    finished_ = true;
    return kind_ = XmlEventKind::EndOfDocument;
}

XmlAttribute XmlTokenizer::attribute(std::size_t index) const {
    const RawAttribute& raw = attributes_[index];
    if (!raw.resolved) return {raw.name, raw.raw};
    return {raw.name, std::string_view(values_).substr(raw.resolvedAt, raw.resolvedSize)};
}

std::optional<std::string_view> XmlTokenizer::attributeValue(std::string_view name, NameMatch match) const {
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        if (nameMatches(attributes_[i].name, name, match)) return attribute(i).value;
    }
    return std::nullopt;
}

void XmlTokenizer::fail(const std::string& reason, std::size_t at) const {
    throw ExcelFormatException("Malformed XML at byte " + std::to_string(at) + ": " + reason + ".", part_);
}

}  // namespace qv::spreadsheet
