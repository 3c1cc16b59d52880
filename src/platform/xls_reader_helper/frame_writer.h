/*
 * Encodes sheets, cells and an end mark as frames, each a kind byte, a four-byte payload length
 * and the payload, with integers low byte first. The frame methods only append to the buffer;
 * Flush alone writes to the descriptor. The caller therefore calls Flush as it goes, and once with
 * force after the last frame, or the rest is never sent.
 */
#pragma once
// The helper's side of the workbook stream (platform/xls_frame_format.h):
// frames gathered into one large buffer, so the pipe sees few writes.
#include "platform/xls_frame_format.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace xlshelper {

namespace xf = platform::xlsframes;

// Frames gathered into one large buffer: the pipe then sees few writes.
class FrameWriter {
public:
    // Room for a buffer just under the flush mark plus one largest frame, so calling Flush after
    // each frame avoids regrowing it.
    explicit FrameWriter(int fd) : fd_(fd) { buffer_.reserve(kFlushAt + xf::kHeaderSize + xf::kMostPayload); }

    void Sheet(std::uint32_t rows, std::uint16_t cols, const char* name) {
        const std::uint32_t length = std::uint32_t(std::strlen(name));
        // The 6 is four bytes of rows and two of columns. The length must match what is appended
        // after it, or a reader loses the start of the next frame.
        Header(xf::kSheet, 6 + length);
        U32(rows);
        U16(cols);
        Bytes(name, length);
    }
    void Number(std::uint32_t row, std::uint16_t col, double value) {
        Header(xf::kNumber, xf::kNumberSize);
        U32(row);
        U16(col);
        std::uint64_t bits;
        // Copies the double's bits unchanged, so the shifts below can send them low byte first on
        // any host.
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            buffer_.push_back(char(bits >> (8 * i)));
    }
    void Text(std::uint32_t row, std::uint16_t col, const char* text, std::uint32_t length) {
        Header(xf::kText, xf::kCellPrefixSize + length);
        U32(row);
        U16(col);
        Bytes(text, length);
    }
    // Carries the cell's position alone, with no text.
    void Cut(std::uint32_t row, std::uint16_t col) {
        Header(xf::kCut, xf::kCellPrefixSize);
        U32(row);
        U16(col);
    }
    void End() { Header(xf::kEnd, 0); }

    // Hands the buffer to the pipe once it is large; all of it with force.
    bool Flush(bool force) {
        if (!force && buffer_.size() < kFlushAt)
            return true;
        const char* data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            // A pipe may take only part of the data, so the loop goes on from there. A signal
            // before any byte was taken is just a retry.
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            // The buffer is kept although part of it may have gone out, so false must end the
            // stream: another Flush would start again from its first byte.
            if (written <= 0)
                return false;
            data += written;
            left -= std::size_t(written);
        }
        // Clearing keeps the reserved capacity for the next frames.
        buffer_.clear();
        return true;
    }

private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;

    void Header(xf::Kind kind, std::uint32_t length) {
        buffer_.push_back(char(kind));
        U32(length);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            buffer_.push_back(char(v >> (8 * i)));
    }
    void U16(std::uint16_t v) {
        buffer_.push_back(char(v));
        buffer_.push_back(char(v >> 8));
    }
    void Bytes(const char* data, std::size_t length) { buffer_.insert(buffer_.end(), data, data + length); }

    int fd_;
    std::vector<char> buffer_;
};

}  // namespace xlshelper
