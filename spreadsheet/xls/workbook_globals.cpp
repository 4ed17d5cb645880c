/*
 * Reads the opening substream of a BIFF8 workbook, from its BOF record to its EOF record, into the
 * reader. readGlobals checks the version, then hands each record by its id to a small decoding
 * function and files the result under styles, formula context or shared strings. Names and strings
 * keep their record order, since they are referred to by position. External sheet and
 * shared-string records are first joined with their continuation records. Older and
 * password-protected files end in an exception, while records of other ids are passed over.
 */
#include "spreadsheet/xls/workbook_globals.h"

#include "spreadsheet/model/format_code.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/continued_reader.h"

#include <array>
#include <charconv>

namespace qv::spreadsheet {

namespace {

constexpr std::uint16_t kExternSheet = 0x0017;
constexpr std::uint16_t kName = 0x0018;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kPalette = 0x0092;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kSupBook = 0x01AE;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kBiff5Version = 0x0500;
// The largest count accepted, 16777215; one more is refused as malformed.
constexpr std::uint32_t kMostSharedStrings = 0xFFFFFF;

// The position is the code: a built-in name is stored as one character whose value is an index
// here, so 6 gives Print_Area. Reordering the entries would rename them.
constexpr std::array<const char*, 14> kBuiltInNames{
    "Consolidate_Area", "Auto_Open", "Auto_Close", "Extract",       "Database",        "Criteria",    "Print_Area",
    "Print_Titles",     "Recorder",  "Data_Form",  "Auto_Activate", "Auto_Deactivate", "Sheet_Title", "_FilterDatabase",
};

Underline underlineOf(std::uint8_t code) {
  // 0x21 and 0x22 are the accounting variants, treated here as the plain single and double lines.
  if (code == 0x01 || code == 0x21) return Underline::Single;
  if (code == 0x02 || code == 0x22) return Underline::Double;
  return Underline::None;
}

XlsFont readFont(const BiffRecord& record) {
  ContinuedReader in = singleRecordReader(record);
  XlsFont font;
  font.height = in.readUInt16();
  std::uint16_t flags = in.readUInt16();
  font.italic = (flags & 0x02) != 0;
  font.colorIndex = in.readUInt16();
  // The weight is a number, 400 for normal and 700 for bold; from 600 up it counts as bold.
  font.bold = in.readUInt16() >= 600;
  in.skipBytes(2);
  font.underline = underlineOf(in.readByte());
  // Font family, character set and an unused byte lie between the underline and the name.
  in.skipBytes(3);
  font.name = in.readShortString();
  return font;
}

BoundSheetEntry readBoundSheet(const BiffRecord& record) {
  ContinuedReader in = singleRecordReader(record);
  BoundSheetEntry entry;
  entry.streamOffset = in.readUInt32();
  // Only the low two bits tell the visibility: 0x05 is read as 1.
  entry.visibility = in.readByte() & 0x03;
  entry.sheetType = in.readByte();
  entry.name = in.readShortString();
  return entry;
}

// Takes a joined reader because the list may run on into a CONTINUE record.
std::vector<XtiEntry> readExternSheet(ContinuedReader in) {
  std::uint16_t count = in.readUInt16();
  std::vector<XtiEntry> entries;
  for (std::uint16_t i = 0; i < count; ++i) {
    XtiEntry entry;
    entry.supportingLink = in.readUInt16();
    entry.firstSheet = in.readUInt16();
    entry.lastSheet = in.readUInt16();
    entries.push_back(entry);
  }
  return entries;
}

// A name that cannot be read stays in the list as the empty name, so that
// the indexes of the names after it still count right.
std::string readDefinedName(const BiffRecord& record) {
  // Fourteen fixed bytes and the character flags make 15; a shorter record has no room for a name.
  if (record.size() < 15) return {};
  try {
    ContinuedReader in = singleRecordReader(record);
    in.skipBytes(14);
    std::uint8_t flags = in.readByte();
    // Byte 3 holds the length in characters, and the low flag bit says whether each takes two
    // bytes.
    std::string name = in.readCharacters(record.byteAt(3), (flags & 0x01) != 0);
    bool builtIn = (record.byteAt(0) & 0x20) != 0;
    // A lone character 6 becomes Print_Area, while a space, 32, lies past the table and is kept as
    // it is.
    if (builtIn && name.size() == 1 && static_cast<unsigned char>(name[0]) < kBuiltInNames.size())
      return kBuiltInNames[static_cast<unsigned char>(name[0])];
    return name;
  } catch (const ExcelFormatException&) {
    return {};
  }
}

// Entry j holds red, green and blue at 4j + 2 onwards.
std::vector<std::string> readPalette(const BiffRecord& record) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint16_t count = record.u16At(0);
  std::vector<std::string> palette;
  // An overstated count ends at the last complete entry: entry 0 needs 6 bytes, entry 1 needs 10.
  for (std::size_t j = 0; j < count && record.size() >= 4 * j + 6; ++j) {
    std::string entry;
    for (std::size_t k = 0; k < 3; ++k) {
      std::uint8_t value = record.byteAt(4 * j + 2 + k);
      entry.push_back(kDigits[value >> 4]);
      entry.push_back(kDigits[value & 0x0F]);
    }
    palette.push_back(std::move(entry));
  }
  return palette;
}

// The announced count is not reserved up front: the strings are bounded by
// the data that is really there. Some writers announce more strings than
// they write; those written are kept, and a cell that points past them
// fails as a damaged file does (xls_sheet.cpp). A string cut short is
// damage all the same.
void readSharedStrings(XlsReader& reader, ContinuedReader in) {
  // The first number counts the uses of strings in the workbook and is not needed; the second
  // counts the distinct strings stored.
  in.readUInt32();
  std::uint32_t unique = in.readUInt32();
  if (unique > kMostSharedStrings) failXls("Malformed shared-string table.");
  reader.announcedSharedStrings = unique;
  for (std::uint32_t i = 0; i < unique && !in.atEnd(); ++i) reader.sharedStrings.push_back(in.readRichString());
}

void readFormat(XlsStyles& styles, const BiffRecord& record) {
  ContinuedReader in = singleRecordReader(record);
  in.skipBytes(2);
  std::string code = in.readUnicodeString();
  // An empty code adds no entry and leaves an earlier one for the same index in place; a later
  // non-empty code replaces it.
  if (code.empty()) return;
  styles.formatCodes.insert_or_assign(record.u16At(0), classifyFormatCode(code));
}

}  // namespace

std::vector<BoundSheetEntry> readGlobals(XlsReader& reader, BiffCursor& cursor) {
  // Peeking lets a stream too short for a record header get this message too.
  if (peekRecordId(cursor) != kBofRecord) failXls("The Workbook stream does not start with a BOF record.");
  if (const std::uint16_t version = readRecord(cursor).u16At(0); version != kBiff8Version)
    throw UnsupportedWorkbookException(
        version == kBiff5Version ? UnsupportedWorkbookKind::excel95 : UnsupportedWorkbookKind::excel4OrOlder,
        "Unsupported .xls version: only BIFF8 (Excel 97-2003) files are supported. Re-save the file as .xlsx or as "
        "Excel 97-2003 .xls.",
        "Workbook");

  std::vector<BoundSheetEntry> entries;
  XlsStyles& styles = reader.styles;
  FormulaContext& context = reader.formulaContext;
  while (cursor.hasRecordHeader()) {
    BiffRecord record = readRecord(cursor);
    switch (record.id) {
      case kEofRecord: return entries;
      case kExternSheet: {
        std::vector<XtiEntry> read = readExternSheet(readWithContinues(cursor, record));
        // Appended rather than assigned, so that several such records form one list with running
        // indexes.
        context.xtiEntries.insert(context.xtiEntries.end(), read.begin(), read.end());
        break;
      }
      case kName: context.definedNames.push_back(readDefinedName(record)); break;
      case kDateMode: reader.date1904 = record.u16At(0) == 1; break;
      // The records that follow this one are encrypted, so reading stops before any of them is
      // decoded.
      case kFilePass:
        throw UnsupportedWorkbookException(UnsupportedWorkbookKind::passwordProtected,
                                           "Password-protected .xls files are not supported.", "Workbook");
      case kFont: styles.fonts.push_back(readFont(record)); break;
      case kBoundSheet: entries.push_back(readBoundSheet(record)); break;
      case kPalette: styles.palette = readPalette(record); break;
      // Kept undecoded; nothing here resolves the font and format indexes inside.
      case kXf: styles.xfRecords.push_back(record); break;
      case kSst: readSharedStrings(reader, readWithContinues(cursor, record)); break;
      // Four bytes ending in 0x0401 mean this workbook itself. Other links are stored as false, so
      // that an XTI entry's supportingLink still finds its place.
      case kSupBook: context.selfLinks.push_back(record.size() == 4 && record.u16At(2) == 0x0401); break;
      case kFormat: readFormat(styles, record); break;
      default: break;
    }
  }
  // A stream that ends without an EOF record still yields the sheets found so far.
  return entries;
}

}  // namespace qv::spreadsheet
