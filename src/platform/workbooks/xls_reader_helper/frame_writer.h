#pragma once
// The helper's side of the workbook stream (platform/workbooks/xls_frame_format.h):
// frames gathered into one large buffer, so the pipe sees few writes.
#include "platform/workbooks/xls_frame_format.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace xlshelper {

namespace xf = platform::xlsframes;

// Frames gathered into one large buffer: the pipe then sees few writes.
// The program takes no more cells and bytes than xlsframes allows: a frame
// that would pass either bound is not written, and Overflow says which.
class FrameWriter {
public:
    explicit FrameWriter(int fd)
        : fd_(fd), buffer_(kFlushAt + xf::kHeaderSize + xf::kMostPayload), spill_(xf::kHeaderSize + xf::kMostPayload) {}

    // unsavedFormula: the column (from 1) of the sheet's first formula when
    // none carries a saved result, else 0.
    void Sheet(std::uint32_t rows, std::uint16_t cols, unsigned char state, std::uint16_t unsavedFormula,
               const char* name) {
        const std::uint32_t length = std::uint32_t(std::strlen(name));
        char* p = Frame(xf::kSheet, xf::kSheetPrefixSize + length);
        Put32(p, rows);
        Put16(p + 4, cols);
        p[6] = char(state);
        Put16(p + 7, unsavedFormula);
        std::memcpy(p + xf::kSheetPrefixSize, name, length);
    }
    void Number(std::uint32_t row, std::uint16_t col, double value) {
        char* p = Cell(xf::kNumber, xf::kNumberSize, row, col);
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Put32(p, std::uint32_t(bits));
        Put32(p + 4, std::uint32_t(bits >> 32));
    }
    void Bool(std::uint32_t row, std::uint16_t col, bool value) {
        *Cell(xf::kBool, xf::kBoolSize, row, col) = char(value ? 1 : 0);
    }
    void Text(std::uint32_t row, std::uint16_t col, const char* text, std::uint32_t length) {
        std::memcpy(Cell(xf::kText, xf::kCellPrefixSize + length, row, col), text, length);
    }
    void Cut(std::uint32_t row, std::uint16_t col) { Cell(xf::kCut, xf::kCellPrefixSize, row, col); }
    void End() { Frame(xf::kEnd, 0); }
    // 0, or the helper's exit code of the bound a frame would have passed.
    int Overflow() const { return overflow_; }

    // Hands the buffer to the pipe once it is large; all of it with force.
    bool Flush(bool force) {
        if (!force && used_ < kFlushAt)
            return true;
        const char* data = buffer_.data();
        std::size_t left = used_;
        while (left > 0) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            left -= std::size_t(written);
        }
        sent_ += used_;
        used_ = 0;
        return true;
    }

private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;

    // Room for a frame of length payload bytes at the buffer's end, its
    // header written; returns where the payload goes. Every cell passes
    // here: the fields are stored in place, and the buffer grows only for
    // a row of long texts.
    // A frame past a bound goes to spill_, never sent.
    char* Frame(xf::Kind kind, std::uint32_t length) {
        const std::size_t bytes = xf::kHeaderSize + std::size_t(length);
        if (overflow_ == 0 && sent_ + used_ + bytes > xf::kMostStreamBytes)
            overflow_ = xf::kExitTooManyBytes;
        if (overflow_ != 0)
            return spill_.data() + xf::kHeaderSize;
        if (buffer_.size() - used_ < bytes)
            buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes));
        char* p = buffer_.data() + used_;
        used_ += bytes;
        p[0] = char(kind);
        Put32(p + 1, length);
        return p + xf::kHeaderSize;
    }
    // The same for a cell's frame, its row and column written; returns
    // where the rest of the payload goes.
    char* Cell(xf::Kind kind, std::uint32_t length, std::uint32_t row, std::uint16_t col) {
        if (overflow_ == 0 && ++cells_ > xf::kMostCells)
            overflow_ = xf::kExitTooManyCells;
        char* p = Frame(kind, length);
        Put32(p, row);
        Put16(p + 4, col);
        return p + xf::kCellPrefixSize;
    }
    static void Put32(char* p, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            p[i] = char(v >> (8 * i));
    }
    static void Put16(char* p, std::uint16_t v) {
        p[0] = char(v);
        p[1] = char(v >> 8);
    }

    int fd_;
    std::vector<char> buffer_;  // its size is the room; used_ bytes of it are frames
    std::size_t used_ = 0;
    std::vector<char> spill_;
    std::uint64_t sent_ = 0;   // bytes handed to the pipe
    std::uint64_t cells_ = 0;  // cell frames, sent or waiting
    int overflow_ = 0;
};

}  // namespace xlshelper
