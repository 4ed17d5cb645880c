#include "spreadsheet/zip/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/zip/zip_decompress.h"
#include "spreadsheet/zip/zip_directory.h"

namespace qv::spreadsheet {

namespace {

constexpr std::uint16_t kEncryptedFlag = 1u << 0;
constexpr std::uint16_t kStrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t kAesMethod = 99;

std::uint32_t crc32Of(const std::string& data) {
  uLong crc = crc32(0, nullptr, 0);
  const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
  for (std::size_t done = 0; done < data.size();) {
    auto step = static_cast<uInt>(std::min<std::size_t>(data.size() - done, UINT_MAX));
    crc = crc32(crc, bytes + done, step);
    done += step;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

ZipArchive ZipArchive::open(std::span<const std::uint8_t> bytes, ZipLimits limits) {
  return open(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limits);
}

ZipArchive ZipArchive::open(std::string bytes, ZipLimits limits) {
  ZipArchive archive(std::move(bytes), limits);
  for (ZipDirectoryRecord& record : readCentralDirectory(archive.m_bytes)) {
    auto entry = std::make_unique<ZipEntry>();
    entry->m_name = std::move(record.name);
    entry->m_method = record.method;
    entry->m_encrypted = (record.flags & (kEncryptedFlag | kStrongEncryptionFlag)) || record.method == kAesMethod;
    entry->m_crc32 = record.crc32;
    entry->m_compressedSize = record.compressedSize;
    entry->m_size = record.uncompressedSize;
    entry->m_dataOffset = record.dataOffset;
    archive.m_byName.try_emplace(entry->m_name, entry.get());
    archive.m_entries.push_back(std::move(entry));
  }
  return archive;
}

std::vector<const ZipEntry*> ZipArchive::entries() const {
  std::vector<const ZipEntry*> list;
  list.reserve(m_entries.size());
  for (const auto& entry : m_entries) list.push_back(entry.get());
  return list;
}

const ZipEntry* ZipArchive::find(std::string_view name) const {
  auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

const ZipEntry* ZipArchive::findIgnoringCase(std::string_view name) const {
  if (const ZipEntry* exact = find(name)) return exact;
  if (!m_byFoldedName) {
    m_byFoldedName.emplace();
    for (const auto& entry : m_entries) m_byFoldedName->try_emplace(foldedName(entry->m_name), entry.get());
  }
  auto found = m_byFoldedName->find(foldedName(name));
  return found == m_byFoldedName->end() ? nullptr : found->second;
}

const std::string& ZipArchive::read(const ZipEntry& entry) const {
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

std::string ZipArchive::decompress(const ZipEntry& entry) const {
  if (entry.m_encrypted) {
    throw ExcelArchiveException("The ZIP entry is encrypted; encrypted entries are not supported.", entry.m_name);
  }
  OutputBound bound{m_limits.maxEntrySize,   m_limits.maxCompressionRatio,
                    m_limits.ratioGraceSize, m_limits.totalBudget - std::min(m_decompressedTotal, m_limits.totalBudget),
                    m_limits.totalBudget,    entry.m_size};
  std::string_view compressed = std::string_view(m_bytes).substr(entry.m_dataOffset, entry.m_compressedSize);
  std::string data = decompressZipData(entry.m_method, compressed, bound, entry.m_name);
  m_decompressedTotal += data.size();
  if (data.size() != entry.m_size) {
    throw ExcelArchiveException("The ZIP entry holds less data than its header declares.", entry.m_name);
  }
  if (crc32Of(data) != entry.m_crc32) {
    throw ExcelArchiveException("The ZIP entry is damaged: its CRC-32 checksum does not match.", entry.m_name);
  }
  return data;
}

void ZipArchive::add(std::string name, std::string content) {
  if (auto found = m_byName.find(name); found != m_byName.end()) {
    ZipEntry& entry = *found->second;
    entry.m_method = static_cast<std::uint16_t>(ZipMethod::Stored);
    entry.m_encrypted = false;
    entry.m_compressedSize = entry.m_size = content.size();
    entry.m_content = std::move(content);
    entry.m_heldInMemory = true;
    return;
  }
  auto entry = std::make_unique<ZipEntry>();
  entry->m_name = std::move(name);
  entry->m_compressedSize = entry->m_size = content.size();
  entry->m_content = std::move(content);
  entry->m_heldInMemory = true;
  m_byName.emplace(entry->m_name, entry.get());
  if (m_byFoldedName) m_byFoldedName->try_emplace(foldedName(entry->m_name), entry.get());
  m_entries.push_back(std::move(entry));
}

}  // namespace qv::spreadsheet
