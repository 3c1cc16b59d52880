#pragma once
// `FormatTree`: the shape of the format tree (categories, and the formats
// filed under each) as one text, the value of the settings key "格式树".
//
// The text is the category names joined by "|", then "//", then one group
// per category joined by "||", a group being its format names joined by
// "\" — for example 进账单|其他//X||Y\Z. Names that hold a separator
// character get an escape character (U+001B) before each such character,
// and before any escape character of their own; a name never holds control
// characters (they are refused where names are made), so texts written
// before the escape existed read exactly as they always did, and every
// name, however odd, comes back as it went in.
//
// The tree's node keys, look and the filing rule live here too, as plain
// data, so the tree widget only shows them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace store {

// The settings key that holds the text.
inline const QString kFormatTreeKey = QStringLiteral("格式树");

// The category that takes the formats no other category claims. It gets
// no menu, so it is never deleted or renamed.
inline const QString kOtherCategory = QStringLiteral("其他");

// ---- Nodes: keys, texts, pictures, colours (&HBBGGRR) ----
inline const QString kRootKey = QStringLiteral("D0");
inline const QString kRootText = QStringLiteral("[Velmora格式列表]");
inline const QString kCategoryKeyPrefix = QStringLiteral("C");
inline const QString kFormatKeyPrefix = QStringLiteral("F");
QString CategoryKey(const QString& name);
QString FormatKey(const QString& name);
bool IsCategoryKey(const QString& key);
bool IsFormatKey(const QString& key);

// Pictures of the tree's image list.
constexpr int kRootPicture = 1;
constexpr int kCategoryPicture = 2;
constexpr int kFormatPicture = 3;

constexpr qint32 kRootColor = 0x9B0000;           // dark blue
constexpr qint32 kCategoryColor = 0xFF0000;       // blue
constexpr qint32 kOtherCategoryColor = 0x666666;  // grey
constexpr qint32 kOpenFormatColor = 0x0000FF;     // red: the open format and its category
constexpr qint32 kFormatColor = 0x000000;         // a format after another was opened
// A category's colour while it does not hold the open format.
qint32 CategoryColor(const QString& name);

// The categories of a new tree, in this order, "其他" last.
const QStringList& DefaultCategories();

// The tree as its two lists: categories in tree order, and for each its
// format names in tree order (groups has one entry per category).
struct FormatTreeText {
    QStringList categories;
    QList<QStringList> groups;
    bool operator==(const FormatTreeText&) const = default;
};

// Reads the stored text. A missing group is empty, groups beyond the last
// category are dropped, empty format names are skipped. Nothing (nullopt)
// when the text has no "//" or no category before it: it cannot be built.
std::optional<FormatTreeText> ParseFormatTree(const QString& text);

// The stored text of the tree; plain names come out exactly as in the
// example above.
QString ComposeFormatTree(const FormatTreeText& tree);

// Filing a format by its name: the first category in the given order,
// other than "其他", whose name occurs in the format name (exact, letter
// case included); when none does, the last "其他". -1 when neither exists.
int FilingTarget(const QStringList& categories, const QString& formatName);

// The tree of a first start: the default categories, each format filed by
// FilingTarget in the order given (a name given twice is filed once).
FormatTreeText DefaultFormatTree(const QStringList& formatNames);

// ---- Names the tree and the format commands accept ----
// A category name never holds \ / | , nor a control character.
bool HoldsRefusedCategoryChar(const QString& name);
inline const QString kCategoryCharsRefused = QStringLiteral("分类名称不能包含字符： / \\ | , ！");
// A new name (of a format or category) never holds \ / | , ' " nor a
// control character, nor "=>", and is not made of dots alone ("."
// "..", "..."). The message does not list the double quote.
bool HoldsRefusedNameChar(const QString& name);
inline const QString kNameCharsRefused = QStringLiteral("名称不能包含字符： / \\ | , ' ！");

}  // namespace store
