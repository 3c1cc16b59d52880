/*
 * Finds, for a font given by PostScript name, which CJK signs share a glyph with a unified
 * ideograph. A request drops any subset tag, then looks in a cache; on a miss, fontconfig locates
 * the font file, FreeType opens it, and one pass over its character map yields the pairs. The
 * result, or null on failure, stays cached until the program ends.
 */
#include "platform/printing/ideograph_twins.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <vector>

namespace platform {

// Both ranges include their ends. Radicals such as U+2F00, compatibility ideographs from U+F900
// and the extensions beyond U+FFFF answer false.
bool IsUnifiedIdeograph(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

namespace {

struct FontFace {
    QByteArray file;
    int index = 0;
};

// A subset font keeps the name of its font behind a tag of six capitals.
QByteArray WithoutSubsetTag(const QByteArray& name) {
    // At least one character must follow the plus sign, so "ABCDEF+" alone is returned whole,
    // while "ABCDEF+Name" gives "Name".
    if (name.size() > 7 && name.at(6) == '+') {
        bool tag = true;
        for (int i = 0; i < 6; ++i) tag = tag && name.at(i) >= 'A' && name.at(i) <= 'Z';
        if (tag) return name.mid(7);
    }
    return name;
}

bool FindFace(const QByteArray& postscriptName, FontFace* face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(postscriptName.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, wanted);
    bool ok = false;
    if (found && found->nfont > 0) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found->fonts[0], FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(found->fonts[0], FC_INDEX, 0, &index) == FcResultMatch) {
            // The string belongs to the font set, so it is copied before the set is destroyed
            // below.
            face->file = QByteArray(reinterpret_cast<const char*>(file));
            face->index = index;
            ok = true;
        }
    }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return ok;
}

// One walk over the font's Unicode map: the lowest ideograph of each glyph,
// then each CJK sign drawn with one of those glyphs.
QHash<char32_t, char32_t> ReadTwins(FT_Face face) {
    std::map<FT_UInt, char32_t> ideographOfGlyph;
    // Signs are set aside rather than resolved at once, because the walk rises and U+2F00 arrives
    // before U+4E00, when its glyph has no ideograph yet.
    std::vector<std::pair<char32_t, FT_UInt>> signs;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        if (IsUnifiedIdeograph(c))
            ideographOfGlyph.emplace(glyph, char32_t(c));  // the walk rises: the first is the lowest
        else if (c >= kFirstCjkSign && c <= 0xFFFF)
            signs.emplace_back(char32_t(c), glyph);
    }
    QHash<char32_t, char32_t> twins;
    // If U+2F00 and U+4E00 both map to glyph 1200, the pair 2F00 to 4E00 is stored; a sign whose
    // glyph no ideograph uses is dropped.
    for (const auto& [sign, signGlyph] : signs) {
        const auto twin = ideographOfGlyph.find(signGlyph);
        if (twin != ideographOfGlyph.end()) twins.insert(sign, twin->second);
    }
    return twins;
}

// Null means the font was not found, could not be opened or has no Unicode map; a font that opens
// but shares no glyphs gives an empty object instead. The face is closed before the library that
// owns it.
std::unique_ptr<IdeographTwins> LoadTwins(const QByteArray& postscriptName) {
    FontFace where;
    if (!FindFace(postscriptName, &where)) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    std::unique_ptr<IdeographTwins> twins;
    if (FT_New_Face(library, where.file.constData(), where.index, &face) == 0) {
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
            twins = std::make_unique<IdeographTwins>(ReadTwins(face));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return twins;
}

}  // namespace

// The pointer stays valid because entries are never erased. A null is cached too, so a font
// installed later is not noticed until restart. The map has no lock, so calls must not overlap
// between threads.
const IdeographTwins* IdeographTwinsOf(const QByteArray& postscriptName) {
    static std::map<QByteArray, std::unique_ptr<IdeographTwins>> known;
    const QByteArray name = WithoutSubsetTag(postscriptName);
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, LoadTwins(name)).first;
    return it->second.get();
}

}  // namespace platform
