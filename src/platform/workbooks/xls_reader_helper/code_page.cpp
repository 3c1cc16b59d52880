#include "platform/workbooks/xls_reader_helper/code_page.h"

#include "platform/workbooks/xls_reader_helper/biff_records.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>

namespace xlshelper {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The iconv name of a Windows code page number.
std::string IconvName(std::uint16_t codePage) {
    switch (codePage) {
    case 367: return "ASCII";
    case 10000:
    case 32768: return "MACINTOSH";
    case 32769: return "CP1252";
    default: break;
    }
    return "CP" + std::to_string(codePage);
}

// Bytes Windows' code page 932 reads alone that iconv's lacks.
std::uint32_t Cp932Single(unsigned char byte) {
    switch (byte) {
    case 0x80: return 0x80;
    case 0xA0: return 0xF8F0;
    case 0xFD: return 0xF8F1;
    case 0xFE: return 0xF8F2;
    case 0xFF: return 0xF8F3;
    default: break;
    }
    return kReplacement;
}

// One code page as the helper reads it. A code page of single bytes is
// read byte by byte from a table: iconv's converters of 1255 and 1258
// hold a letter back to join it with a following accent, where Windows
// and Python's codecs read each byte as its own character. A code page
// of byte pairs (932, 936, 949, 950) is converted whole.
struct CodePage {
    iconv_t converter = iconv_t(-1);
    std::uint16_t number = 1252;
    bool pairs = false;                // some byte starts a pair
    std::array<std::string, 256> one;  // single bytes: each byte's UTF-8
};

// The characters a byte the converter refuses stands for.
void AppendRefused(std::string& out, const CodePage& page, unsigned char byte) {
    AppendUtf8(out, page.number == 932 ? Cp932Single(byte) : kReplacement);
}

// The converter's text of count bytes onto out, the character it
// holds back included; a byte it refuses becomes AppendRefused's.
void Convert(std::string& out, const CodePage& page, const unsigned char* bytes, std::size_t count) {
    iconv_t converter = page.converter;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t inLeft = count;
    char piece[1024];
    for (bool flushed = false; !flushed;) {
        char* at = piece;
        std::size_t room = sizeof piece;
        const bool last = inLeft == 0;
        const bool failed = (last ? iconv(converter, nullptr, nullptr, &at, &room)
                                  : iconv(converter, &in, &inLeft, &at, &room)) == std::size_t(-1);
        const bool full = failed && errno == E2BIG;
        flushed = last && !full;
        out.append(piece, std::size_t(at - piece));
        if (!last && failed && !full) {
            // a byte the code page lacks, or a pair cut at the end; what
            // the converter holds comes first
            at = piece;
            room = sizeof piece;
            iconv(converter, nullptr, nullptr, &at, &room);
            out.append(piece, std::size_t(at - piece));
            AppendRefused(out, page, static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
        }
    }
}

CodePage Open(std::uint16_t number) {
    CodePage page;
    page.number = number;
    page.converter = iconv_open("UTF-8", IconvName(number).c_str());
    if (page.converter == iconv_t(-1))
        return page;
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char alone = static_cast<unsigned char>(byte);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(&alone));
        std::size_t inLeft = 1;
        char text[16];
        char* at = text;
        std::size_t room = sizeof text;
        iconv(page.converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(page.converter, &in, &inLeft, &at, &room) == std::size_t(-1) && errno == EINVAL)
            page.pairs = true;
        iconv(page.converter, nullptr, nullptr, &at, &room);
        page.one[byte].assign(text, std::size_t(at - text));
        if (inLeft > 0) {
            page.one[byte].clear();
            AppendRefused(page.one[byte], page, alone);
        }
    }
    return page;
}

// The code page of that number, opened once for the helper's run; an
// unknown one is read as 1252.
const CodePage& CodePageOf(std::uint16_t number) {
    static std::map<std::uint16_t, CodePage> pages;
    if (const auto found = pages.find(number); found != pages.end())
        return found->second;
    CodePage page = Open(number);
    if (page.converter == iconv_t(-1) && number != 1252)
        return pages.emplace(number, CodePageOf(1252)).first->second;
    return pages.emplace(number, std::move(page)).first->second;
}

}  // namespace

void AppendCodePageText(std::string& out, const unsigned char* bytes, std::size_t count, std::uint16_t codePage) {
    const CodePage& page = CodePageOf(codePage);
    if (page.converter == iconv_t(-1)) {  // no iconv at all: Latin-1
        for (std::size_t i = 0; i < count; ++i)
            AppendUtf8(out, bytes[i]);
        return;
    }
    if (page.pairs) {
        Convert(out, page, bytes, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        out += page.one[bytes[i]];
}

}  // namespace xlshelper
