#pragma once
// The compound file an .xls workbook is kept in: a small file system of
// sectors, a table (FAT) that chains them, and a directory of streams. The
// helper reads the workbook stream itself only where FreeXL would misread
// it (shared_strings.h), and hands FreeXL a mended copy in a compound file
// of its own making.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace xlshelper {

// The workbook stream ("Workbook", or "Book" of older files) of the
// compound file in data. Only a stream kept in the file's own sectors is
// found: one under 4,096 bytes lives in the mini-stream, and no record of
// it can run over more than one other.
class CompoundFile {
public:
    // Reads size bytes at offset of the file into out; false when they are
    // not all there.
    using ReadAt = std::function<bool(std::uint64_t offset, std::size_t size, unsigned char* out)>;

    // False when the file of size bytes is no compound file, holds no such
    // stream, or its tables are damaged. Only the header, the FAT, the
    // directory and what ReadStream asks for are read.
    bool Open(ReadAt read, std::uint64_t size);
    // The same for a file in memory; data must outlive this object.
    bool Open(const unsigned char* data, std::size_t size);
    std::uint64_t StreamSize() const { return streamSize_; }
    // The stream's bytes from out.size() up to end (at most its size)
    // appended to out; false when a sector lies outside the file.
    bool ReadStream(std::uint64_t end, std::vector<unsigned char>& out) const;

private:
    bool ReadFat(std::vector<std::uint32_t> fatSectors, std::uint32_t difatStart, std::uint32_t difatSectors);
    bool Chain(std::uint32_t start, std::uint64_t most, std::vector<std::uint32_t>& sectors) const;
    bool FindStream();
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
};

// A compound file of 4,096-byte sectors holding stream as its workbook.
std::vector<unsigned char> MakeCompoundFile(const std::vector<unsigned char>& stream);

}  // namespace xlshelper
