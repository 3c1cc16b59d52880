/*
 * Rewrites a ToUnicode CMap so that codes standing for one CJK sign name its twin ideograph. The
 * bytes are split into tokens, the bfchar and bfrange blocks are gathered into one map sorted by
 * code, and the map is changed in place. What follows the code space is then written anew from
 * that map. A malformed block, a CID mapping or a usecmap gives up the whole rewrite with an empty
 * result.
 */
#include "platform/printing/to_unicode_cmap.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {
namespace {

using Units = std::vector<char16_t>;

// Tokens of a CMap: hex strings "<...>", "[", "]" and bare words.
class Tokens {
public:
    explicit Tokens(const QByteArray& text) : text_(text) {}
    // The next token; empty at the end.
    QByteArray Next() {
        while (at_ < text_.size() && isspace(uchar(text_.at(at_)))) ++at_;
        if (at_ >= text_.size()) return {};
        const qsizetype start = at_;
        const char c = text_.at(at_);
        if (c == '<') {
            const qsizetype end = text_.indexOf('>', at_);
            // An unclosed "<" swallows the rest of the text; HexUnits then refuses it for lacking
            // ">".
            at_ = end < 0 ? text_.size() : end + 1;
        } else if (c == '[' || c == ']') {
            ++at_;
        } else {
            while (at_ < text_.size() && !isspace(uchar(text_.at(at_))) && text_.at(at_) != '<' &&
                   text_.at(at_) != '[' && text_.at(at_) != ']')
                ++at_;
        }
        return text_.mid(start, at_ - start);
    }

private:
    // Held by reference, so the bytes must outlive the tokenizer.
    const QByteArray& text_;
    qsizetype at_ = 0;
};

std::optional<Units> HexUnits(const QByteArray& token) {
    if (token.size() < 2 || token.front() != '<' || token.back() != '>') return std::nullopt;
    const QByteArray hex = token.mid(1, token.size() - 2);
    // Texts are whole UTF-16 units of four digits: "<4E00>" gives one, "<D840DC00>" a surrogate
    // pair, while "<>" and "<41>" are refused.
    if (hex.isEmpty() || hex.size() % 4 != 0) return std::nullopt;
    Units units;
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        bool ok = false;
        units.push_back(char16_t(hex.mid(i, 4).toUInt(&ok, 16)));
        if (!ok) return std::nullopt;
    }
    return units;
}

std::optional<uint> Code(const QByteArray& token) {
    const auto units = HexUnits(token);
    if (!units || units->size() != 1) return std::nullopt;
    return uint(units->front());
}

using CodeMap = std::map<uint, Units>;

bool ReadChars(Tokens& tokens, CodeMap& map) {
    // At the end of the text Next returns an empty token, which Code refuses, so a block without
    // its end word fails instead of looping.
    for (QByteArray token = tokens.Next(); token != "endbfchar"; token = tokens.Next()) {
        const auto code = Code(token);
        const auto text = HexUnits(tokens.Next());
        if (!code || !text) return false;
        // A code that appears again replaces its earlier text.
        map[*code] = *text;
    }
    return true;
}

// "<lo> <hi> <first>" counts the first text's last unit up; "<lo> <hi> [...]"
// lists one text per code.
bool ReadRanges(Tokens& tokens, CodeMap& map) {
    for (QByteArray token = tokens.Next(); token != "endbfrange"; token = tokens.Next()) {
        const auto lo = Code(token);
        const auto hi = Code(tokens.Next());
        if (!lo || !hi || *hi < *lo) return false;
        const QByteArray first = tokens.Next();
        if (first == "[") {
            // Codes are at most FFFF and uint is wider, so the loop ends even when hi is FFFF.
            for (uint code = *lo; code <= *hi; ++code) {
                const auto text = HexUnits(tokens.Next());
                if (!text) return false;
                map[code] = *text;
            }
            // The list must hold exactly hi - lo + 1 texts; one more or one fewer fails.
            if (tokens.Next() != "]") return false;
            continue;
        }
        auto text = HexUnits(first);
        if (!text) return false;
        // "<0041> <0043> <0061>" maps 41, 42 and 43 to 0061, 0062 and 0063.
        for (uint code = *lo; code <= *hi; ++code, ++text->back()) map[code] = *text;
    }
    return true;
}

std::optional<CodeMap> ReadCodeMap(const QByteArray& cmap) {
    Tokens tokens(cmap);
    CodeMap map;
    for (QByteArray token = tokens.Next(); !token.isEmpty(); token = tokens.Next()) {
        // Each reader consumes its block through the end word; the entry count before it passes by
        // as an ignored word.
        if (token == "beginbfchar" && !ReadChars(tokens, map)) return std::nullopt;
        if (token == "beginbfrange" && !ReadRanges(tokens, map)) return std::nullopt;
        // The map cannot hold these mappings, so writing it back would lose them.
        if (token == "begincidchar" || token == "begincidrange" || token == "usecmap") return std::nullopt;
    }
    return map;
}

bool NameTwins(CodeMap& map, const IdeographTwins& twins) {
    bool changed = false;
    for (auto& [code, text] : map) {
        // Longer texts, such as ligatures and surrogate pairs, keep their wording.
        if (text.size() != 1 || text.front() < kFirstCjkSign) continue;
        if (const char32_t twin = twins.TwinOf(text.front())) {
            text.front() = char16_t(twin);
            changed = true;
        }
    }
    return changed;
}

// Padded to four digits, so 0x41 becomes "0041", a full UTF-16 unit.
QByteArray Hex(uint value) { return QByteArray::number(value, 16).toUpper().rightJustified(4, '0'); }

// A bfchar block holds at most 100 entries.
QByteArray CharBlocks(const CodeMap& map) {
    QByteArray out;
    auto it = map.begin();
    while (it != map.end()) {
        QByteArray block;
        int count = 0;
        // 250 entries come out as blocks of 100, 100 and 50; the block is built first because its
        // count is written ahead of it.
        for (; it != map.end() && count < 100; ++it, ++count) {
            block += '<' + Hex(it->first) + "> <";
            for (char16_t unit : it->second) block += Hex(unit);
            block += ">\n";
        }
        out += QByteArray::number(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    return out;
}

}  // namespace

QByteArray ToUnicodeWithTwins(const QByteArray& cmap, const IdeographTwins& twins) {
    constexpr QByteArrayView kSpaceEnd("endcodespacerange");
    const qsizetype spaceEnd = cmap.indexOf(kSpaceEnd);
    if (spaceEnd < 0) return {};
    auto map = ReadCodeMap(cmap);
    if (!map || !NameTwins(*map, twins)) return {};
    // The original is kept only through its code space, so the closing lines that followed its
    // mappings are supplied again here.
    return cmap.left(spaceEnd + kSpaceEnd.size()) + '\n' + CharBlocks(*map) +
           "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace platform
