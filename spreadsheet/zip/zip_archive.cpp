/*
 * Turns the bytes of a ZIP archive into a list of entries that can be looked up by name and
 * decompressed on demand. Opening copies the directory records into entries and registers their
 * names and folders, while the compressed data stays in m_bytes and is found by offset. Content
 * comes out whole through read(), which caches it, or in pieces through ZipEntryReader; both take
 * their limits from boundFor(), add to m_decompressedTotal and finish in checkDecompressed(). The
 * folded indexes and the folder set hold views of the entries' own names, so a name must be final
 * before it is registered.
 */
#include "spreadsheet/zip/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/zip/zip_decompress.h"
#include "spreadsheet/zip/zip_directory.h"

namespace qv::spreadsheet {

namespace {

constexpr std::uint16_t kEncryptedFlag = 1u << 0;
constexpr std::uint16_t kStrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t kAesMethod = 99;

// Passing the previous result as crc continues a running checksum, so chunks fed in order give the
// same value as the whole data at once. zlib takes the length as a uInt, hence the steps of at
// most UINT_MAX bytes; empty data returns crc unchanged.
std::uint32_t crc32Of(std::string_view data, std::uint32_t crc = 0) {
  uLong value = crc;
  const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
  for (std::size_t done = 0; done < data.size();) {
    auto step = static_cast<uInt>(std::min<std::size_t>(data.size() - done, UINT_MAX));
    value = crc32(value, bytes + done, step);
    done += step;
  }
  return static_cast<std::uint32_t>(value);
}

// The size is compared first, so an entry that ends early is reported as short rather than as a
// checksum mismatch.
void checkDecompressed(const ZipEntry& entry, std::uint64_t size, std::uint32_t crc, std::uint32_t expectedCrc) {
  if (size != entry.size()) {
    throw ExcelArchiveException("The ZIP entry holds less data than its header declares.", entry.name());
  }
  if (crc != expectedCrc) {
    throw ExcelArchiveException("The ZIP entry is damaged: its CRC-32 checksum does not match.", entry.name());
  }
}

bool hasCapital(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

char foldedChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name up to and with its last "/"; empty at the top.
std::string_view folderOf(std::string_view name) {
  // "xl/a.xml" gives "xl/", "top.xml" gives an empty view, and a directory entry such as "a/b/c/"
  // gives its whole name.
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
}

}  // namespace

ZipArchive ZipArchive::open(std::span<const std::uint8_t> bytes, ZipLimits limits) {
  return open(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limits);
}

ZipArchive ZipArchive::open(std::string bytes, ZipLimits limits) {
  ZipArchive archive(std::move(bytes), limits);
  std::vector<ZipDirectoryRecord> records = readCentralDirectory(archive.m_bytes);
  archive.m_byName.reserve(records.size());
  for (ZipDirectoryRecord& record : records) {
    ZipEntry& entry = archive.m_entries.emplace_back();
    entry.m_name = std::move(record.name);
    entry.m_method = record.method;
    // One of the three marks is enough. The entry is still listed; boundFor() refuses it when its
    // content is asked for.
    entry.m_encrypted = (record.flags & (kEncryptedFlag | kStrongEncryptionFlag)) || record.method == kAesMethod;
    entry.m_crc32 = record.crc32;
    entry.m_compressedSize = record.compressedSize;
    entry.m_size = record.uncompressedSize;
    entry.m_dataOffset = record.dataOffset;
    // Registered after m_name is set, since noteFolder() stores a view of it.
    archive.m_byName.insert(entry);
    archive.noteFolder(entry);
  }
  return archive;
}

std::vector<const ZipEntry*> ZipArchive::entries() const {
  std::vector<const ZipEntry*> list;
  list.reserve(m_entries.size());
  for (const ZipEntry& entry : m_entries) list.push_back(&entry);
  return list;
}

const ZipEntry* ZipArchive::find(std::string_view name) const { return m_byName.find(name); }

// Setting bit 5 of every byte makes names that differ only in ASCII case
// hash alike (other bytes may collide more, which equality sorts out), and
// lets the hash take eight bytes at a step: every entry name is hashed
// when the index is built.
std::size_t ZipArchive::FoldedHash::operator()(std::string_view name) const noexcept {
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = name.size();
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ (word | kCaseBits)) * kMultiplier;
    hash ^= hash >> 29;
  }
  // The last 0 to 7 bytes are padded with zeros, and the OR turns a zero byte into a space. The
  // length in the starting value therefore separates "a" from "a ", whose last words come out
  // equal.
  std::uint64_t rest = 0;
  if (at < name.size()) std::memcpy(&rest, name.data() + at, name.size() - at);
  hash = (hash ^ (rest | kCaseBits)) * kMultiplier;
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// Names asked for are mostly spelt as their entries are.
bool ZipArchive::FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  // Equal lengths are also what lets std::equal below run over b without an end of its own.
  if (a.size() != b.size()) return false;
  return a == b ||
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldedChar(x) == foldedChar(y); });
}

const ZipArchive::FoldedIndex& ZipArchive::foldedIndex(bool ofAllEntries) const {
  std::optional<FoldedIndex>& index = ofAllEntries ? m_byFoldedName : m_capitalizedByFoldedName;
  if (!index) {
    index.emplace();
    // try_emplace leaves an existing key alone, so walking the entries in order keeps the first:
    // after "XL/Shared.xml", "xl/shared.xml" adds nothing.
    for (const ZipEntry& entry : m_entries)
      if (ofAllEntries || hasCapital(entry.m_name)) index->try_emplace(entry.m_name, &entry);
  }
  return *index;
}

void ZipArchive::noteFolder(const ZipEntry& entry) {
  m_folders.insert(folderOf(entry.m_name));
  // A folder once held stays held, as entries are not removed, so m_lastFolderHeld can stay; a
  // remembered miss may just have become wrong.
  m_lastFolderMissing.reset();
}

bool ZipArchive::holdsFolder(std::string_view folder) const {
  const FoldedEqual same;
  if (m_lastFolderHeld && same(*m_lastFolderHeld, folder)) return true;
  if (m_lastFolderMissing && same(*m_lastFolderMissing, folder)) return false;
  const bool held = m_folders.contains(folder);
  (held ? m_lastFolderHeld : m_lastFolderMissing).emplace(folder);
  return held;
}

const ZipEntry* ZipArchive::findIgnoringCase(std::string_view name) const {
  // An exact match lies in a registered folder too, so this early exit cannot hide one.
  if (!holdsFolder(folderOf(name))) return nullptr;
  if (const ZipEntry* exact = find(name)) return exact;
  const FoldedIndex& index = foldedIndex(hasCapital(name));
  auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

const std::string& ZipArchive::read(const ZipEntry& entry) const {
  // When decompress() throws, m_content stays empty, so a later read tries again and counts
  // against the budget again.
  if (!entry.m_content) entry.m_content = decompress(entry);
  return *entry.m_content;
}

const std::string& ZipArchive::read(std::string_view name) const {
  const ZipEntry* entry = find(name);
  if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", std::string(name));
  return read(*entry);
}

void ZipArchive::release(const ZipEntry& entry) const {
  if (!entry.m_heldInMemory) entry.m_content.reset();
}

OutputBound ZipArchive::boundFor(const ZipEntry& entry) const {
  if (entry.m_encrypted) {
    throw ExcelArchiveException("The ZIP entry is encrypted; encrypted entries are not supported.", entry.m_name);
  }
  // The min keeps the unsigned subtraction from wrapping: once the total reaches the budget, 0
  // bytes are left. With a budget of 5 MiB and 3 MiB already decompressed, this entry may produce
  // 2 MiB.
  return OutputBound{
      m_limits.maxEntrySize,   m_limits.maxCompressionRatio,
      m_limits.ratioGraceSize, m_limits.totalBudget - std::min(m_decompressedTotal, m_limits.totalBudget),
      m_limits.totalBudget,    entry.m_size};
}

std::string_view ZipArchive::compressedBytes(const ZipEntry& entry) const {
  return std::string_view(m_bytes).substr(entry.m_dataOffset, entry.m_compressedSize);
}

std::string ZipArchive::decompress(const ZipEntry& entry) const {
  OutputBound bound = boundFor(entry);
  std::string data = decompressZipData(entry.m_method, compressedBytes(entry), bound, entry.m_name);
  // Counted before the checks, so an entry that turns out damaged still uses up budget.
  m_decompressedTotal += data.size();
  checkDecompressed(entry, data.size(), crc32Of(data), entry.m_crc32);
  return data;
}

ZipEntryReader::ZipEntryReader(const ZipArchive& archive, const ZipEntry& entry) : m_archive(archive), m_entry(entry) {
  // Content already in memory is viewed in place and costs no budget. The view points into the
  // entry's m_content, so the entry must not be released or replaced while this reader is in use.
  if (entry.m_content) {
    m_held = *entry.m_content;
    return;
  }
  m_bound = archive.boundFor(entry);
  m_decompressor.emplace(entry.m_method, archive.compressedBytes(entry), m_bound, entry.m_name);
}

std::string_view ZipEntryReader::next() {
  if (m_ended) return {};
  std::string_view chunk;
  if (m_decompressor) {
    chunk = m_decompressor->next();
    m_crc32 = crc32Of(chunk, m_crc32);
  } else {
    chunk = m_held.substr(0, std::min(m_held.size(), ZipDecompressor::kChunkSize));
    m_held.remove_prefix(chunk.size());
  }
  if (chunk.empty()) end();
  return chunk;
}

std::size_t ZipEntryReader::next(std::span<char> room) {
  if (m_ended) return 0;
  std::size_t count = 0;
  if (m_decompressor) {
    // An empty room would yield a count of 0, which is taken below as the end of the entry; that
    // is why room must not be empty.
    count = m_decompressor->next(room);
    m_crc32 = crc32Of(std::string_view(room.data(), count), m_crc32);
  } else {
    count = std::min(m_held.size(), room.size());
    std::copy_n(m_held.data(), count, room.data());
    m_held.remove_prefix(count);
  }
  if (count == 0) end();
  return count;
}

void ZipEntryReader::end() {
  // Set before the checks, so the produced bytes join the total once even if a check throws.
  m_ended = true;
  if (!m_decompressor) return;
  m_archive.m_decompressedTotal += m_decompressor->produced();
  checkDecompressed(m_entry, m_decompressor->produced(), m_crc32, m_entry.m_crc32);
}

void ZipArchive::add(std::string name, std::string content) {
  // A replaced entry keeps its name and address, so the indexes and folder set need no change. Its
  // old m_crc32 stays but is not consulted, because content held in memory bypasses decompression.
  if (ZipEntry* found = m_byName.find(name)) {
    ZipEntry& entry = *found;
    entry.m_method = static_cast<std::uint16_t>(ZipMethod::Stored);
    entry.m_encrypted = false;
    // The size has to be taken before content is moved from on the next line.
    entry.m_compressedSize = entry.m_size = content.size();
    entry.m_content = std::move(content);
    entry.m_heldInMemory = true;
    return;
  }
  ZipEntry& entry = m_entries.emplace_back();
  entry.m_name = std::move(name);
  entry.m_compressedSize = entry.m_size = content.size();
  entry.m_content = std::move(content);
  entry.m_heldInMemory = true;
  m_byName.insert(entry);
  noteFolder(entry);
  // An index not built yet needs nothing here, as foldedIndex() will meet the new entry when it
  // walks m_entries.
  if (m_byFoldedName) m_byFoldedName->try_emplace(entry.m_name, &entry);
  if (m_capitalizedByFoldedName && hasCapital(entry.m_name))
    m_capitalizedByFoldedName->try_emplace(entry.m_name, &entry);
}

}  // namespace qv::spreadsheet
