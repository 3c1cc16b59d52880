#include "platform/xls_reader_helper/code_page.h"

#include "platform/xls_reader_helper/biff_records.h"

#include <iconv.h>

#include <cerrno>
#include <map>

namespace xlshelper {

namespace {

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

// One converter for each code page met, kept for the helper's run.
iconv_t Converter(std::uint16_t codePage) {
    static std::map<std::uint16_t, iconv_t> converters;
    const auto found = converters.find(codePage);
    if (found != converters.end())
        return found->second;
    iconv_t converter = iconv_open("UTF-8", IconvName(codePage).c_str());
    if (converter == iconv_t(-1) && codePage != 1252)
        converter = Converter(1252);
    converters.emplace(codePage, converter);
    return converter;
}

}  // namespace

void AppendCodePageText(std::string& out, const unsigned char* bytes, std::size_t count, std::uint16_t codePage) {
    iconv_t converter = Converter(codePage);
    if (converter == iconv_t(-1)) {  // no iconv at all: Latin-1
        for (std::size_t i = 0; i < count; ++i)
            AppendUtf8(out, bytes[i]);
        return;
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t inLeft = count;
    char piece[1024];
    while (inLeft > 0) {
        char* at = piece;
        std::size_t room = sizeof piece;
        const std::size_t done = iconv(converter, &in, &inLeft, &at, &room);
        out.append(piece, std::size_t(at - piece));
        if (done == std::size_t(-1) && errno != E2BIG) {
            AppendUtf8(out, 0xFFFD);  // a byte the code page lacks, or a pair cut at the end
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

}  // namespace xlshelper
