#pragma once
// The compound file an .xls workbook is kept in: a small file system of
// sectors, a table (FAT) that chains them, and a directory of streams,
// walked by the helper to take the workbook stream out whole.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace xlshelper {

// The workbook stream ("Workbook", or "Book" of older files) of the
// compound file in data, in the file's own sectors or, under 4,096 bytes,
// in its mini-stream. Every chain it follows (DIFAT, FAT, directory,
// stream, mini-FAT) must stay inside the file and visit no sector twice,
// and the directory's tree must hold no cycle: a file that breaks any of
// this is damaged and is not opened, so nothing after us walks into it.
class CompoundFile {
public:
    // Reads size bytes at offset of the file into out; false when they are
    // not all there.
    using ReadAt = std::function<bool(std::uint64_t offset, std::size_t size, unsigned char* out)>;

    // False when the file of size bytes is no compound file, holds no such
    // stream, or its tables are damaged. Only the header, the FAT, the
    // directory, a small stream and what ReadStream asks for are read.
    bool Open(ReadAt read, std::uint64_t size);
    // The same for a file in memory; data must outlive this object.
    bool Open(const unsigned char* data, std::size_t size);
    std::uint64_t StreamSize() const { return streamSize_; }
    // The whole stream, StreamSize() bytes, into out; false when a sector
    // cannot be read.
    bool ReadStream(unsigned char* out) const;

private:
    bool ReadFat(std::vector<std::uint32_t> fatSectors, std::uint32_t difatStart, std::uint32_t difatSectors);
    static bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t limit,
                      std::uint64_t most, std::vector<std::uint32_t>& sectors);
    bool StreamChain(std::uint32_t start, std::uint64_t bytes, std::vector<std::uint32_t>& sectors) const;
    bool ReadDirectory(std::vector<unsigned char>& directory) const;
    bool FindStream(const unsigned char* header);
    bool ReadMiniStream(const unsigned char* header, const unsigned char* root, std::uint32_t start);
    // The sectors first .. first + count - 1 into out; false when one lies
    // outside the file.
    bool ReadSectors(std::uint32_t first, std::uint32_t count, unsigned char* out) const;

    ReadAt read_;
    std::uint64_t size_ = 0;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t directoryStart_ = 0;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> streamSectors_;
    std::uint64_t streamSize_ = 0;
    std::vector<unsigned char> small_;  // a stream kept in the mini-stream, whole
    bool isSmall_ = false;
};

}  // namespace xlshelper
