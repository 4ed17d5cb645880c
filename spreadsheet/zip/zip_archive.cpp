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

}  // namespace

ZipArchive ZipArchive::open(std::span<const std::uint8_t> bytes, ZipLimits limits) {
    return open(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limits);
}

ZipArchive ZipArchive::open(std::string bytes, ZipLimits limits) {
    ZipArchive archive(std::move(bytes), limits);
    for (ZipDirectoryRecord& record : readCentralDirectory(archive.bytes_)) {
        auto entry = std::make_unique<ZipEntry>();
        entry->name_ = std::move(record.name);
        entry->method_ = record.method;
        entry->encrypted_ = (record.flags & (kEncryptedFlag | kStrongEncryptionFlag)) || record.method == kAesMethod;
        entry->crc32_ = record.crc32;
        entry->compressedSize_ = record.compressedSize;
        entry->size_ = record.uncompressedSize;
        entry->dataOffset_ = record.dataOffset;
        archive.byName_.try_emplace(entry->name_, entry.get());
        archive.entries_.push_back(std::move(entry));
    }
    return archive;
}

std::vector<const ZipEntry*> ZipArchive::entries() const {
    std::vector<const ZipEntry*> list;
    list.reserve(entries_.size());
    for (const auto& entry : entries_) list.push_back(entry.get());
    return list;
}

const ZipEntry* ZipArchive::find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

const std::string& ZipArchive::read(const ZipEntry& entry) const {
    if (!entry.content_) entry.content_ = decompress(entry);
    return *entry.content_;
}

const std::string& ZipArchive::read(std::string_view name) const {
    const ZipEntry* entry = find(name);
    if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", std::string(name));
    return read(*entry);
}

void ZipArchive::release(const ZipEntry& entry) const {
    if (!entry.heldInMemory_) entry.content_.reset();
}

std::string ZipArchive::decompress(const ZipEntry& entry) const {
    if (entry.encrypted_) {
        throw ExcelArchiveException("The ZIP entry is encrypted; encrypted entries are not supported.", entry.name_);
    }
    OutputBound bound{limits_.maxEntrySize,
                      limits_.maxCompressionRatio,
                      limits_.ratioGraceSize,
                      limits_.totalBudget - std::min(decompressedTotal_, limits_.totalBudget),
                      limits_.totalBudget,
                      entry.size_};
    std::string_view compressed = std::string_view(bytes_).substr(entry.dataOffset_, entry.compressedSize_);
    std::string data = decompressZipData(entry.method_, compressed, bound, entry.name_);
    decompressedTotal_ += data.size();
    if (data.size() != entry.size_) {
        throw ExcelArchiveException("The ZIP entry holds less data than its header declares.", entry.name_);
    }
    if (crc32Of(data) != entry.crc32_) {
        throw ExcelArchiveException("The ZIP entry is damaged: its CRC-32 checksum does not match.", entry.name_);
    }
    return data;
}

void ZipArchive::add(std::string name, std::string content) {
    if (auto found = byName_.find(name); found != byName_.end()) {
        ZipEntry& entry = *found->second;
        entry.method_ = static_cast<std::uint16_t>(ZipMethod::Stored);
        entry.encrypted_ = false;
        entry.compressedSize_ = entry.size_ = content.size();
        entry.content_ = std::move(content);
        entry.heldInMemory_ = true;
        return;
    }
    auto entry = std::make_unique<ZipEntry>();
    entry->name_ = std::move(name);
    entry->compressedSize_ = entry->size_ = content.size();
    entry->content_ = std::move(content);
    entry->heldInMemory_ = true;
    byName_.emplace(entry->name_, entry.get());
    entries_.push_back(std::move(entry));
}

}  // namespace qv::spreadsheet
