/*
 * Fills the shared string table from its workbook part and turns entries back into styled text or
 * markup. readSharedStrings makes sure the part exists and streams it to readItems, which copies
 * plain items straight from the text and gathers the others event by event in an ItemState until
 * finishItem appends them. A cell refers to an item by its position, so each si element must
 * append one entry, in order, even when it is empty. fillText, toStyledText and sharedStringMarkup
 * read single entries, with separate paths for those that have an element.
 */
#include "spreadsheet/xlsx/shared_strings.h"

#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/plain_shared_string.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"
#include "spreadsheet/xlsx/streamed_part.h"
#include "spreadsheet/xlsx/string_escapes.h"
#include "spreadsheet/xlsx/style_elements.h"
#include "spreadsheet/xlsx/workbook_part.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_event_writer.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <algorithm>
#include <cmath>

namespace qv::spreadsheet {

namespace {

const std::string& emptySstPart() {
  static const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"" +
                                  std::string(relationship_types::kSpreadsheetMainNamespace) +
                                  "\" count=\"0\" uniqueCount=\"0\"/>";
  return text;
}

// The target is relative to xl unless it starts with a slash: both sharedStrings.xml and
// /xl/sharedStrings.xml give xl/sharedStrings.xml.
std::string sharedStringsPath(const Workbook& workbook) {
  const std::string& target = workbook.sharedStringsTarget;
  if (!target.empty() && target.front() == '/') return target.substr(1);
  return "xl/" + target;
}

// The workbook has no shared strings part: give the in-memory package an
// empty one, with a relationship under the next free id and its override.
void createSharedStringsPart(XlsxReader& reader) {
  Workbook& workbook = reader.workbook;
  workbook.sharedStringsTarget = "sharedStrings.xml";
  readWorkbookPart(reader, true);
  std::string id = "rId" + std::to_string(nextRelationshipId(reader.relationshipIds));
  if (XmlDocument* rels = reader.findPart("xl/_rels/workbook.xml.rels")) {
    pugi::xml_node relationships = firstDescendant(rels->document(), "Relationships");
    if (relationships) {
      pugi::xml_node added = relationships.append_child("Relationship");
      added.append_attribute("Id").set_value(id.c_str());
      added.append_attribute("Type").set_value(std::string(relationship_types::kSharedStrings).c_str());
      added.append_attribute("Target").set_value("sharedStrings.xml");
    }
  }
  reader.noteRelationshipId(id);
  if (!hasContentTypeOverride(reader, relationship_types::kSharedStringsContentType)) {
    if (XmlDocument* types = reader.findPart("[Content_Types].xml")) {
      if (pugi::xml_node root = firstDescendant(types->document(), "Types")) {
        pugi::xml_node added = root.append_child("Override");
        // The same part is spelled three ways: absolute here, relative to xl in the relationship,
        // and without a leading slash in the archive.
        added.append_attribute("PartName").set_value("/xl/sharedStrings.xml");
        added.append_attribute("ContentType")
            .set_value(std::string(relationship_types::kSharedStringsContentType).c_str());
      }
    }
  }
  reader.archive.add("xl/sharedStrings.xml", emptySstPart());
}

// Joins the t elements of an item that are not phonetic. Their line ends
// were normalised as the item was read, so a CR left is one the file wrote
// as a reference.
std::string itemPlainText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node t : descendantElements(item, "t", NameMatch::Local)) {
    if (localName(t.parent().name()) == "rPh") continue;
    text += ownText(t);
  }
  decodeStringEscapesInPlace(text);
  return text;
}

// What readItems remembers between events. While hasMarkup is false only plain is gathered; the
// first run starts markup, which finishItem then parses. An item with phonetic text but no run
// stays plain, and its phonetic text is dropped.
struct ItemState {
  // The prefix of the spreadsheet namespace, taken from the root element.
  std::string prefix;
  bool rootSeen = false;
  std::string plain;
  std::string markup;
  bool hasMarkup = false;
  bool sawText = false;
  bool inItem = false, inRun = false, inPhonetic = false, inText = false;
};

// Items are bounded like cells: an empty item takes five bytes of markup.
void checkItemCount(const SharedStringTable& table, const std::string& part) {
  if (table.size() >= kMaxStoredCells) {
    throw ExcelFormatException("The shared strings part holds more than " + std::to_string(kMaxStoredCells) +
                                   " items, more than this reader accepts.",
                               part);
  }
}

// Appends a plain item's text, its escapes decoded: most texts have none
// and are copied once, into the table. Escapes begin with an underscore.
void appendPlainItem(std::string_view text, bool underscore, SharedStringTable& table, const std::string& part) {
  checkItemCount(table, part);
  // The flag spares most texts the search, and the search spares the decoded copy: a_b is copied
  // as it is, while _x0041_ is decoded to A.
  if (underscore && text.find("_x") != std::string_view::npos)
    table.appendPlain(decodeStringEscapes(text));
  else
    table.appendPlain(text);
}

void finishItem(ItemState& state, SharedStringTable& table, const std::string& part) {
  if (!state.hasMarkup) return appendPlainItem(state.plain, true, table, part);
  checkItemCount(table, part);
  state.markup += "</si>";
  pugi::xml_node item = table.parseItem(state.markup, part);
  bool rich = static_cast<bool>(childElement(item, "r", NameMatch::Local));
  std::string text = itemPlainText(item);
  std::optional<std::string> key;
  // With the markup as key, items of equal text but different formatting stay apart. It is written
  // from the parsed element, as sharedStringMarkup does, so the two agree.
  if (rich) key = writeXml(item);
  table.append(text, rich, item, std::move(key));
}

void readItems(XmlTokenizer& events, SharedStringTable& table, const std::string& part);

}  // namespace

void readSharedStrings(XlsxReader& reader) {
  Workbook& workbook = reader.workbook;
  if (!findPartEntry(reader.archive, sharedStringsPath(workbook))) createSharedStringsPart(reader);
  // Worked out again, since createSharedStringsPart sets a new target.
  const std::string path = sharedStringsPath(workbook);
  const ZipEntry* entry = findPartEntry(reader.archive, path);
  if (!entry) return;
  // Only an empty sst is kept as a tree under the part's name; the items themselves live in the
  // table.
  reader.xmlParts.insert_or_assign("xl/" + workbook.sharedStringsTarget, XmlDocument::parse(emptySstPart()));
  // The table holds copies of the texts, so the part streams by once.
  readStreamedPart(reader.archive, *entry, path,
                   [&](XmlTextSource& text) { readSharedStringItems(text, reader.sharedStrings, path); });
  reader.archive.release(*entry);
}

// Items are added after those the table already holds, whose positions stay valid. This form takes
// the whole part in memory, the next one a source that streams it.
void readSharedStringItems(std::string_view text, SharedStringTable& table, const std::string& part) {
  XmlTokenizer events(text, part);
  readItems(events, table, part);
}

void readSharedStringItems(XmlTextSource& text, SharedStringTable& table, const std::string& part) {
  XmlTokenizer events(text, part);
  readItems(events, table, part);
}

namespace {

// Reads the plain items the text held begins with straight from it, when
// the events would read them as items of their own: outside any other item
// and under a root without a prefix. Whether there was any; as the events
// of a plain item would, they end the markup a rich item before gathered.
bool readPlainItems(XmlTokenizer& events, ItemState& state, SharedStringTable& table, const std::string& part) {
  if (!state.rootSeen || !state.prefix.empty() || state.inItem || state.inRun || state.inPhonetic || state.inText)
    return false;
  const std::string_view ahead = events.textAhead();
  PlainSharedString item;
  std::size_t read = 0;
  const bool mayHoldReturn = events.mayHoldReturn();
  while (readPlainSharedString(ahead.substr(read), item)) {
    // A line end in the text is the events' to normalise.
    if (mayHoldReturn && item.text.find('\r') != std::string_view::npos) break;
    // The item's text is copied into the table before skipAhead moves the tokenizer past it.
    appendPlainItem(item.text, item.underscore, table, part);
    read += item.length;
  }
  events.skipAhead(read);
  // False sends readItems on to the next event, so its loop advances even where no plain item
  // comes next.
  if (read == 0) return false;
  state.hasMarkup = false;
  return true;
}

void readItems(XmlTokenizer& events, SharedStringTable& table, const std::string& part) {
  ItemState state;
  for (;;) {
    // Most items are read from the text as it stands, the rest (and items
    // the end of the text held cuts) through the events.
    if (readPlainItems(events, state, table, part)) continue;
    const XmlEventKind kind = events.next();
    if (kind == XmlEventKind::EndOfDocument) break;
    if (kind == XmlEventKind::StartElement) {
      if (!state.rootSeen) {
        state.rootSeen = true;
        // The root's prefix decides the names looked for: under a root x:sst the items are x:si.
        state.prefix = namePrefix(events.name());
      }
      const std::string_view name = events.name();
      auto is = [&](std::string_view local) { return isPrefixedName(name, state.prefix, local); };
      bool selfClosing = events.isSelfClosing();
      if (is("si")) {
        if (selfClosing) {
          // An empty item still takes a position; without it every later index would be off by
          // one.
          appendPlainItem({}, false, table, part);
        } else {
          // Cleared at the start of an item, not at its end: hasMarkup stays set after a rich
          // item, so blanks behind it are still added to the old markup.
          state.plain.clear();
          state.markup.clear();
          state.hasMarkup = false;
          state.sawText = false;
          state.inItem = true;
        }
        continue;
      }
      // Only the first run of an item does this. For a t holding A before a run holding B, markup
      // becomes an opened si with a closed t around A, and the run's own start tag follows below.
      if (is("r") && state.inItem && !state.hasMarkup) {
        state.hasMarkup = true;
        state.markup = "<si>";
        // The item's own text may stand before its first run; it was
        // gathered as plain text only and would otherwise be lost.
        if (state.sawText) {
          state.markup += "<t xml:space=\"preserve\">";
          appendEscapedText(state.markup, state.plain);
          state.markup += "</t>";
        }
      }
      // Stands before the check below so that self-closing elements, such as a bold property,
      // reach the markup too. They set no flag, having no content for it to cover.
      if (state.hasMarkup) appendStartTag(state.markup, events);
      if (selfClosing || !state.inItem) continue;
      if (is("r"))
        state.inRun = true;
      else if (is("rPh"))
        state.inPhonetic = true;
      else if (is("t")) {
        state.inText = true;
        state.sawText = state.sawText || !state.inPhonetic;
      }
    } else if (kind == XmlEventKind::Text) {
      // Only text inside a t counts, so blanks between the item's elements stay out of plain,
      // though the markup keeps them.
      if (state.inItem && state.inText && !state.inPhonetic) state.plain += events.text();
      // Escaped again, as parseItem reads the markup as XML.
      if (state.hasMarkup) appendEscapedText(state.markup, events.text());
    } else if (kind == XmlEventKind::EndElement) {
      const std::string_view name = events.name();
      auto is = [&](std::string_view local) { return isPrefixedName(name, state.prefix, local); };
      bool* flag = is("r") ? &state.inRun : is("rPh") ? &state.inPhonetic : is("t") ? &state.inText : nullptr;
      if (flag) {
        // The end tag goes into the markup only when the flag shows that its start was seen.
        if (*flag && state.hasMarkup) appendEndTag(state.markup, name);
        *flag = false;
      } else if (is("si")) {
        if (state.inItem) {
          finishItem(state, table, part);
          state.inItem = false;
        }
      } else if (state.hasMarkup) {
        appendEndTag(state.markup, name);
      }
    }
  }
}

}  // namespace

// Overwrites the caller's text in place, so that one filled repeatedly can reuse its buffer. Runs
// and style are reset so that nothing of the previous text stays.
void SharedStringTexts::fillText(std::uint32_t position, StyledText& text) const {
  const SharedStringEntry& entry = m_table[position];
  if (entry.hasElement()) {
    text = toStyledText(entry);
    return;
  }
  if (text.text)
    text.text->assign(entry.text());
  else
    text.text.emplace(entry.text());
  text.runs.reset();
  text.style.reset();
}

StyledText toStyledText(const SharedStringEntry& entry) {
  if (!entry.hasElement()) return StyledText(std::string(entry.text()));
  StyledText result;
  std::vector<StyledText> runs;
  // A t directly under the item adds to its text, the t elements of an r become runs, and other
  // children, such as phonetic ones, are skipped.
  for (pugi::xml_node child : entry.element().children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = localName(child.name());
    if (name == "t") {
      if (!result.text) result.text.emplace();
      *result.text += decodeStringEscapes(innerText(child));
    } else if (name == "r") {
      // A fresh format for each run, so that no property carries over to the next.
      CellFormat style;
      for (pugi::xml_node part : child.children()) {
        if (part.type() != pugi::node_element) continue;
        std::string_view partName = localName(part.name());
        if (partName == "rPr") {
          for (pugi::xml_node property : part.children()) {
            if (property.type() != pugi::node_element) continue;
            std::string_view propertyName = localName(property.name());
            auto val = attributeValue(property, "val");
            if (propertyName == "b") {
              style.bold = !val || flagValue(*val);
            } else if (propertyName == "i") {
              style.italic = !val || flagValue(*val);
            } else if (propertyName == "u") {
              style.underline = val == "double" ? Underline::Double : Underline::Single;
            } else if (propertyName == "sz") {
              auto size = val ? parseDecimal(*val) : std::nullopt;
              if (!size) throw NumberFormatError("Invalid double");
              // The fraction is cut off: 10.5 becomes 10. The clamp is needed because converting a
              // double outside the int range is undefined.
              style.fontSize = static_cast<int>(std::clamp(std::trunc(*size), -2147483648.0, 2147483647.0));
            } else if (propertyName == "rFont") {
              if (val) style.fontFamily = std::string(*val);
            } else if (propertyName == "color") {
              // A colour given without rgb, by theme for example, leaves fontColor unset.
              if (auto rgb = attributeValue(property, "rgb")) style.fontColor = colorFromHex(*rgb);
            }
          }
        } else if (partName == "t") {
          StyledText run(decodeStringEscapes(innerText(part)));
          // Copies the format as read so far, so it covers only properties that stand before this
          // t.
          run.style = std::make_shared<const CellFormat>(style);
          runs.push_back(std::move(run));
        }
      }
    }
  }
  if (!runs.empty()) result.runs = std::move(runs);
  return result;
}

std::string sharedStringMarkup(const SharedStringEntry& entry) {
  // A plain entry is written from its text even if elementAt has built it an element.
  if (entry.rich() && entry.hasElement()) return writeXml(entry.element());
  return "<si><t xml:space=\"preserve\">" + escapeXmlText(entry.text()) + "</t></si>";
}

std::string escapeXmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, the bytes of multi-byte UTF-8 characters are negative and would be
    // dropped by the test below.
    auto byte = static_cast<unsigned char>(c);
    // XML 1.0 allows no characters below 0x20 but these three, not even as references.
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace qv::spreadsheet
