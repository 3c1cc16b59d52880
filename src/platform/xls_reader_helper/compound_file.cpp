/*
 * Finds the workbook stream inside a compound file held in memory, and builds a new compound file
 * around a given stream. Open checks the header, then ReadFat loads the sector table, and
 * FindStream uses that table to list the stream's sectors, so ReadStream may only follow an Open
 * that returned true. Sector turns sector numbers into addresses for these reads and holds their
 * bounds check. MakeCompoundFile shares no state with the class and lays out its file in
 * 4,096-byte sectors.
 */
#include "platform/xls_reader_helper/compound_file.h"

#include <algorithm>
#include <cstring>

namespace xlshelper {

namespace {

// Besides marking an unused FAT entry, this value stands for "no sibling" and "no child" in the
// directory entries written below.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kHeaderBytes = 512;
constexpr int kHeaderFatEntries = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint32_t kMadeSectorBytes = 4096;

// Put together byte by byte, so the result depends on neither the host's byte order nor the
// alignment of p.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// A directory entry's name is the workbook's, as FreeXL compares it.
bool IsWorkbookName(const unsigned char* entry) {
    // The length field counts bytes, terminator included. Capping it at 64 keeps the loop within
    // the entry's name field and within name, whose last byte stays zero.
    const std::size_t bytes = std::min<std::size_t>(U16(entry + 64), 64);
    char name[33] = {};
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const std::uint16_t unit = U16(entry + i);
        if (unit == 0)
            break;
        // A unit outside ASCII becomes '?', which neither name contains, so it can't match by
        // losing its high byte.
        name[i / 2] = unit < 128 ? char(unit) : '?';
    }
    return std::strcmp(name, "Workbook") == 0 || std::strcmp(name, "Book") == 0;
}

}  // namespace

// The header takes up the place of one whole sector, hence the + 1: with 512-byte sectors, sector
// 0 starts at byte 512. The sum is done in 64 bits so a large sector number can't wrap round. Null
// for the marker values and for a sector not wholly inside the file.
const unsigned char* CompoundFile::Sector(std::uint32_t sector) const {
    const std::uint64_t at = (std::uint64_t(sector) + 1) * sectorSize_;
    if (sector >= kFatSector || at + sectorSize_ > size_)
        return nullptr;
    return data_ + at;
}

bool CompoundFile::Open(const unsigned char* data, std::size_t size) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    data_ = data;
    size_ = size;
    if (size < kHeaderBytes || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return false;
    const std::uint16_t shift = U16(data + 30);
    if (shift != 9 && shift != 12)
        return false;
    // A shift of 9 gives 512-byte sectors, 12 gives 4,096.
    sectorSize_ = std::uint32_t(1) << shift;
    directoryStart_ = U32(data + 48);
    // FreeXL keeps a stream in the mini-stream only when there is one.
    miniCutoff_ = U32(data + 64) > 0 ? U32(data + 56) : 0;
    // The order matters: FindStream follows the stream's chain through the FAT that ReadFat fills.
    return ReadFat(U32(data + 68), U32(data + 72)) && FindStream();
}

// The FAT: its sectors are named by the header's 109 entries, then by a
// chain of DIFAT sectors whose last entry names the next.
bool CompoundFile::ReadFat(std::uint32_t difatStart, std::uint32_t difatSectors) {
    const std::uint32_t perSector = sectorSize_ / 4;
    const std::uint64_t fileSectors = size_ / sectorSize_;
    std::vector<std::uint32_t> fatSectors;
    for (int i = 0; i < kHeaderFatEntries; ++i)
        if (const std::uint32_t s = U32(data_ + 76 + 4 * i); s != kFreeSector)
            fatSectors.push_back(s);
    std::uint32_t next = difatStart;
    // A chain that loops back on itself would never reach an end marker; the test of n against the
    // file's sector count below stops it.
    for (std::uint32_t n = 0; n < difatSectors && next < kFatSector; ++n) {
        const unsigned char* difat = Sector(next);
        if (difat == nullptr || n >= fileSectors)
            return false;
        // The last entry is left out because it links to the next DIFAT sector: 512-byte sectors
        // give 127 FAT sector numbers each.
        for (std::uint32_t i = 0; i + 1 < perSector; ++i)
            if (const std::uint32_t s = U32(difat + 4 * i); s != kFreeSector && s != kEndOfChain)
                fatSectors.push_back(s);
        next = U32(difat + 4 * (perSector - 1));
    }
    // A file can't hold more FAT sectors than sectors, and this also bounds the memory reserved
    // next.
    if (fatSectors.size() > fileSectors)
        return false;
    fat_.reserve(fatSectors.size() * perSector);
    for (const std::uint32_t s : fatSectors) {
        const unsigned char* sector = Sector(s);
        if (sector == nullptr)
            return false;
        // Appended in the order listed, so fat_[n] holds the sector that follows sector n.
        for (std::uint32_t i = 0; i < perSector; ++i)
            fat_.push_back(U32(sector + 4 * i));
    }
    return !fat_.empty();
}

// The first `most` sectors of the chain from start; false when it ends
// sooner or leaves the FAT.
bool CompoundFile::Chain(std::uint32_t start, std::uint64_t most, std::vector<std::uint32_t>& sectors) const {
    sectors.clear();
    std::uint32_t at = start;
    while (sectors.size() < most) {
        // This catches the end marker as well as a damaged link, both being numbers past the
        // table. A looping chain ends too, since the count stops at most.
        if (at >= fat_.size())
            return false;
        sectors.push_back(at);
        at = fat_[at];
    }
    return true;
}

// As FreeXL looks: the first entry of the first directory sector that is
// named for the workbook.
bool CompoundFile::FindStream() {
    const unsigned char* directory = Sector(directoryStart_);
    if (directory == nullptr)
        return false;
    for (std::size_t e = 0; e < sectorSize_ / kEntryBytes; ++e) {
        const unsigned char* entry = directory + e * kEntryBytes;
        if (!IsWorkbookName(entry))
            continue;
        streamSize_ = U32(entry + 120);
        // The upper bound keeps a damaged size from asking Chain for more sectors than the file
        // could fill.
        if (streamSize_ <= miniCutoff_ || streamSize_ > size_)
            return false;
        // The sector count is rounded up: 5,000 bytes in 512-byte sectors take 10.
        return Chain(U32(entry + 116), (streamSize_ + sectorSize_ - 1) / sectorSize_, streamSectors_);
    }
    return false;
}

// Goes on from what out already holds, so out must contain only this stream's earlier bytes. With
// 700 bytes there and 512-byte sectors, it resumes at byte 188 of the second sector and takes at
// most 324. On failure the bytes appended so far stay in out.
bool CompoundFile::ReadStream(std::uint64_t end, std::vector<unsigned char>& out) const {
    end = std::min(end, streamSize_);
    while (out.size() < end) {
        const std::uint64_t at = out.size();
        const unsigned char* sector = Sector(streamSectors_[std::size_t(at / sectorSize_)]);
        if (sector == nullptr)
            return false;
        const std::uint64_t within = at % sectorSize_;
        const std::uint64_t take = std::min<std::uint64_t>(sectorSize_ - within, end - at);
        out.insert(out.end(), sector + within, sector + within + take);
    }
    return true;
}

// Sector 0 the directory, then the FAT, then the stream in one run.
std::vector<unsigned char> MakeCompoundFile(const std::vector<unsigned char>& stream) {
    const std::uint32_t perSector = kMadeSectorBytes / 4;
    const std::uint64_t streamSectors = std::max<std::uint64_t>(1, (stream.size() + kMadeSectorBytes - 1) / kMadeSectorBytes);
    // Each FAT sector has 1,024 entries and spends one on itself, leaving 1,023 for the directory
    // and the stream, rounded up: 1,022 stream sectors need one FAT sector, 1,023 need two.
    const std::uint64_t fatSectors = (1 + streamSectors + perSector - 2) / (perSector - 1);
    // No DIFAT sectors are written, so the header's 109 entries must name the whole FAT. A stream
    // too large for that gives an empty vector.
    if (fatSectors > kHeaderFatEntries || stream.size() > 0xFFFFFFFFu)
        return {};
    const std::uint64_t sectors = 1 + fatSectors + streamSectors;
    // Zero-filled, and fields not set below rely on it. The extra sector is the header's.
    std::vector<unsigned char> file(std::size_t((sectors + 1) * kMadeSectorBytes), 0);
    unsigned char* header = file.data();
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header, kSignature, sizeof kSignature);
    Put16(header + 24, 0x003E);
    Put16(header + 26, 4);
    Put16(header + 28, 0xFFFE);
    Put16(header + 30, 12);
    Put16(header + 32, 6);
    Put32(header + 40, 1);
    Put32(header + 44, std::uint32_t(fatSectors));
    Put32(header + 48, 0);
    // The mini FAT's sector count at offset 64 stays zero, so Open sets its cutoff to 0 and finds
    // even a short stream in ordinary sectors.
    Put32(header + 56, 4096);
    Put32(header + 60, kEndOfChain);
    Put32(header + 68, kEndOfChain);
    for (int i = 0; i < kHeaderFatEntries; ++i)
        Put32(header + 76 + 4 * i, std::uint64_t(i) < fatSectors ? std::uint32_t(1 + i) : kFreeSector);
    auto sector = [&](std::uint64_t s) { return file.data() + (s + 1) * kMadeSectorBytes; };
    // The directory: the root, and the workbook as its only child.
    auto entry = [&](int index, const char* name, unsigned char type) {
        unsigned char* e = sector(0) + index * kEntryBytes;
        const std::size_t length = std::strlen(name);
        for (std::size_t i = 0; i < length; ++i)
            Put16(e + 2 * i, std::uint16_t(name[i]));
        // In bytes with the terminator: "Workbook" gives 18.
        Put16(e + 64, std::uint16_t(2 * (length + 1)));
        e[66] = type;
        e[67] = 1;  // black
        Put32(e + 68, kFreeSector);
        Put32(e + 72, kFreeSector);
        Put32(e + 76, kFreeSector);
        return e;
    };
    // Unused entries need their links set, as zero would point to entry 0, the root.
    for (int i = 2; i < int(kMadeSectorBytes / kEntryBytes); ++i) {
        unsigned char* e = sector(0) + i * kEntryBytes;
        Put32(e + 68, kFreeSector);
        Put32(e + 72, kFreeSector);
        Put32(e + 76, kFreeSector);
    }
    unsigned char* root = entry(0, "Root Entry", 5);
    Put32(root + 76, 1);
    Put32(root + 116, kEndOfChain);
    unsigned char* book = entry(1, "Workbook", 2);
    const std::uint32_t first = std::uint32_t(1 + fatSectors);
    Put32(book + 116, first);
    Put32(book + 120, std::uint32_t(stream.size()));
    // The FAT.
    auto fat = [&](std::uint64_t index, std::uint32_t value) {
        Put32(sector(1 + index / perSector) + 4 * (index % perSector), value);
    };
    for (std::uint64_t i = 0; i < fatSectors * perSector; ++i)
        fat(i, kFreeSector);
    fat(0, kEndOfChain);
    for (std::uint64_t i = 0; i < fatSectors; ++i)
        fat(1 + i, kFatSector);
    // A 10,000-byte stream takes three sectors after one FAT sector, so first is 2 and the chain
    // runs 2, 3, 4, end.
    for (std::uint64_t i = 0; i < streamSectors; ++i)
        fat(first + i, i + 1 < streamSectors ? std::uint32_t(first + i + 1) : kEndOfChain);
    if (!stream.empty())
        std::memcpy(sector(first), stream.data(), stream.size());
    return file;
}

}  // namespace xlshelper
