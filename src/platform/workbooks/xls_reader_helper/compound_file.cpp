#include "platform/workbooks/xls_reader_helper/compound_file.h"

#include <algorithm>
#include <cstring>

namespace xlshelper {

namespace {

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kHeaderBytes = 512;
constexpr int kHeaderFatEntries = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint32_t kMiniSectorBytes = 64;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr unsigned char kStreamType = 2;
constexpr unsigned char kRootType = 5;

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// A directory entry's name is that of a workbook stream (either name when
// `only` is null).
bool IsWorkbookName(const unsigned char* entry, const char* only = nullptr) {
    const std::size_t bytes = std::min<std::size_t>(U16(entry + 64), 64);
    char name[33] = {};
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const std::uint16_t unit = U16(entry + i);
        if (unit == 0)
            break;
        name[i / 2] = unit < 128 ? char(unit) : '?';
    }
    if (only != nullptr)
        return std::strcmp(name, only) == 0;
    return std::strcmp(name, "Workbook") == 0 || std::strcmp(name, "Book") == 0;
}

}  // namespace

bool CompoundFile::ReadSectors(std::uint32_t first, std::uint32_t count, unsigned char* out) const {
    const std::uint64_t at = (std::uint64_t(first) + 1) * sectorSize_;
    const std::uint64_t bytes = std::uint64_t(count) * sectorSize_;
    if (first >= kFatSector || at + bytes > size_)
        return false;
    return read_(at, std::size_t(bytes), out);
}

bool CompoundFile::Open(const unsigned char* data, std::size_t size) {
    return Open(
        [data, size](std::uint64_t offset, std::size_t bytes, unsigned char* out) {
            if (offset > size || bytes > size - offset)
                return false;
            std::memcpy(out, data + offset, bytes);
            return true;
        },
        size);
}

bool CompoundFile::Open(ReadAt read, std::uint64_t size) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    read_ = std::move(read);
    size_ = size;
    unsigned char header[kHeaderBytes];
    if (size < kHeaderBytes || !read_(0, kHeaderBytes, header) ||
        std::memcmp(header, kSignature, sizeof kSignature) != 0)
        return false;
    const std::uint16_t shift = U16(header + 30);
    if (shift != 9 && shift != 12)
        return false;
    sectorSize_ = std::uint32_t(1) << shift;
    directoryStart_ = U32(header + 48);
    // A file without a mini-FAT keeps even a small stream in its own sectors.
    miniCutoff_ = U32(header + 64) > 0 ? U32(header + 56) : 0;
    std::vector<std::uint32_t> fatSectors;
    for (int i = 0; i < kHeaderFatEntries; ++i)
        if (const std::uint32_t s = U32(header + 76 + 4 * i); s != kFreeSector)
            fatSectors.push_back(s);
    return ReadFat(fatSectors, U32(header + 68), U32(header + 72)) && FindStream(header);
}

// The FAT: its sectors are named by the header's 109 entries, then by a
// chain of DIFAT sectors whose last entry names the next. Sectors that
// follow each other in the file are read at once.
bool CompoundFile::ReadFat(std::vector<std::uint32_t> fatSectors, std::uint32_t difatStart, std::uint32_t difatSectors) {
    const std::uint32_t perSector = sectorSize_ / 4;
    const std::uint64_t fileSectors = size_ / sectorSize_;
    std::vector<unsigned char> sector(sectorSize_);
    std::vector<bool> seen(std::size_t(std::min<std::uint64_t>(fileSectors, kFatSector)));
    std::uint32_t next = difatStart;
    for (std::uint32_t n = 0; n < difatSectors && next < kFatSector; ++n) {
        if (next >= seen.size() || seen[next] || !ReadSectors(next, 1, sector.data()))
            return false;  // a DIFAT chain that loops or leaves the file
        seen[next] = true;
        for (std::uint32_t i = 0; i + 1 < perSector; ++i)
            if (const std::uint32_t s = U32(sector.data() + 4 * i); s != kFreeSector && s != kEndOfChain)
                fatSectors.push_back(s);
        next = U32(sector.data() + 4 * (perSector - 1));
    }
    if (fatSectors.empty() || fatSectors.size() > fileSectors)
        return false;
    for (const std::uint32_t s : fatSectors) {
        if (s >= seen.size() || seen[s])
            return false;  // a FAT sector named twice, or a DIFAT sector
        seen[s] = true;
    }
    constexpr std::size_t kMostRun = 256;
    std::vector<unsigned char> run;
    fat_.reserve(fatSectors.size() * perSector);
    for (std::size_t i = 0; i < fatSectors.size();) {
        std::size_t length = 1;
        while (i + length < fatSectors.size() && length < kMostRun &&
               fatSectors[i + length] == fatSectors[i] + length)
            ++length;
        run.resize(length * sectorSize_);
        if (!ReadSectors(fatSectors[i], std::uint32_t(length), run.data()))
            return false;
        for (std::size_t k = 0; k < length * perSector; ++k)
            fat_.push_back(U32(run.data() + 4 * k));
        i += length;
    }
    return true;
}

// The chain from start through table, up to its end mark or its first
// `most` sectors; false when it visits a sector twice or one from `limit`
// on (none such exists).
bool CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t limit,
                         std::uint64_t most, std::vector<std::uint32_t>& sectors) {
    sectors.clear();
    std::vector<bool> seen(std::size_t(std::min<std::uint64_t>(limit, table.size())));
    for (std::uint32_t at = start; sectors.size() < most; at = table[at]) {
        if (at == kEndOfChain)
            return true;
        if (at >= seen.size() || seen[at])
            return false;
        seen[at] = true;
        sectors.push_back(at);
    }
    return true;
}

// The stream of `bytes` from start, in sectors of the file; false unless
// its chain holds that many.
bool CompoundFile::StreamChain(std::uint32_t start, std::uint64_t bytes, std::vector<std::uint32_t>& sectors) const {
    const std::uint64_t count = (bytes + sectorSize_ - 1) / sectorSize_;
    return bytes <= size_ && Chain(fat_, start, size_ / sectorSize_, count, sectors) && sectors.size() == count;
}

// Every sector of the directory's chain, in order.
bool CompoundFile::ReadDirectory(std::vector<unsigned char>& directory) const {
    std::vector<std::uint32_t> sectors;
    const std::uint64_t fileSectors = size_ / sectorSize_;
    if (!Chain(fat_, directoryStart_, fileSectors, fileSectors, sectors) || sectors.empty())
        return false;
    directory.resize(sectors.size() * sectorSize_);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (!ReadSectors(sectors[i], 1, directory.data() + i * sectorSize_))
            return false;
    return true;
}

// The workbook among the root storage's children: their tree walked from
// the root, every entry it names inside the directory and met once.
// "Workbook" before the "Book" of older files.
bool CompoundFile::FindStream(const unsigned char* header) {
    std::vector<unsigned char> directory;
    if (!ReadDirectory(directory))
        return false;
    const std::size_t entries = directory.size() / kEntryBytes;
    const unsigned char* root = directory.data();
    if (root[66] != kRootType)
        return false;
    std::vector<bool> seen(entries);
    std::vector<std::uint32_t> pending{U32(root + 76)};
    const unsigned char* found = nullptr;
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoEntry)
            continue;
        if (index == 0 || index >= entries || seen[index])
            return false;  // a tree that leaves the directory or holds a cycle
        seen[index] = true;
        const unsigned char* entry = directory.data() + std::size_t(index) * kEntryBytes;
        pending.push_back(U32(entry + 68));
        pending.push_back(U32(entry + 72));
        if (entry[66] == kStreamType && IsWorkbookName(entry) &&
            (found == nullptr || !IsWorkbookName(found, "Workbook")))
            found = entry;
    }
    if (found == nullptr)
        return false;
    streamSize_ = U32(found + 120);
    if (streamSize_ < miniCutoff_)
        return ReadMiniStream(header, root, U32(found + 116));
    return StreamChain(U32(found + 116), streamSize_, streamSectors_);
}

// A small stream from the mini-stream: 64-byte sectors chained by the
// mini-FAT, inside the root entry's stream. Read whole at once.
bool CompoundFile::ReadMiniStream(const unsigned char* header, const unsigned char* root, std::uint32_t start) {
    std::vector<std::uint32_t> sectors;
    const std::uint64_t miniFatBytes = std::uint64_t(U32(header + 64)) * sectorSize_;
    if (!StreamChain(U32(header + 60), miniFatBytes, sectors))
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(miniFatBytes));
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (!ReadSectors(sectors[i], 1, bytes.data() + i * sectorSize_))
            return false;
    std::vector<std::uint32_t> miniFat(bytes.size() / 4);
    for (std::size_t i = 0; i < miniFat.size(); ++i)
        miniFat[i] = U32(bytes.data() + 4 * i);
    const std::uint64_t containerBytes = U32(root + 120);
    std::vector<std::uint32_t> container;
    if (!StreamChain(U32(root + 116), containerBytes, container))
        return false;
    const std::uint64_t count = (streamSize_ + kMiniSectorBytes - 1) / kMiniSectorBytes;
    std::vector<std::uint32_t> mini;
    if (!Chain(miniFat, start, (containerBytes + kMiniSectorBytes - 1) / kMiniSectorBytes, count, mini) ||
        mini.size() != count)
        return false;
    small_.resize(std::size_t(streamSize_));
    for (std::size_t i = 0; i < mini.size(); ++i) {
        const std::uint64_t at = std::uint64_t(mini[i]) * kMiniSectorBytes;
        const std::uint64_t file = (std::uint64_t(container[std::size_t(at / sectorSize_)]) + 1) * sectorSize_ + at % sectorSize_;
        const std::size_t take = std::size_t(std::min<std::uint64_t>(kMiniSectorBytes, streamSize_ - i * kMiniSectorBytes));
        if (file + take > size_ || !read_(file, take, small_.data() + i * kMiniSectorBytes))
            return false;
    }
    isSmall_ = true;
    return true;
}

// Sectors that follow each other in the file are read at once, straight
// into out; the last, which the stream may end inside, goes through a
// buffer.
bool CompoundFile::ReadStream(unsigned char* out) const {
    if (isSmall_) {
        std::copy(small_.begin(), small_.end(), out);
        return true;
    }
    std::vector<unsigned char> sector;
    for (std::uint64_t at = 0; at < streamSize_;) {
        const std::size_t index = std::size_t(at / sectorSize_);
        if (streamSize_ - at < sectorSize_) {
            sector.resize(sectorSize_);
            if (!ReadSectors(streamSectors_[index], 1, sector.data()))
                return false;
            std::memcpy(out + at, sector.data(), std::size_t(streamSize_ - at));
            return true;
        }
        const std::uint64_t whole = (streamSize_ - at) / sectorSize_;
        std::size_t length = 1;
        while (length < whole && streamSectors_[index + length] == streamSectors_[index] + length)
            ++length;
        if (!ReadSectors(streamSectors_[index], std::uint32_t(length), out + at))
            return false;
        at += std::uint64_t(length) * sectorSize_;
    }
    return true;
}

}  // namespace xlshelper
