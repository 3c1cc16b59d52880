#include "store/format_tree_text.h"

#include <QSet>
#include <QStringView>

namespace store {
namespace {

// Makes the character after it an ordinary one. A control character, so no
// name holds it and no text written before it existed is read differently.
constexpr QChar kEscape = QChar(0x1B);

// The characters that end a name in each list. A category's "/" is
// escaped so that no name can form or touch the "//" between the lists.
constexpr QStringView kCategorySpecials = u"|/";
constexpr QStringView kFormatSpecials = u"|\\";

QString Escaped(const QString& name, QStringView specials) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == kEscape || specials.contains(c))
            out += kEscape;
        out += c;
    }
    return out;
}

bool HoldsControlChar(const QString& name) {
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

bool HoldsAnyOf(const QString& name, QStringView chars) {
    for (const QChar c : chars)
        if (name.contains(c))
            return true;
    return false;
}

// Reads the text left to right, one name at a time.
class TreeTextReader {
public:
    explicit TreeTextReader(const QString& text) : text_(text) {}

    // The category list, up to and past the first "//". False when there
    // is no "//" or nothing before it.
    bool ReadCategories(QStringList& categories) {
        QString name;
        for (; pos_ < text_.size(); ++pos_) {
            if (TakeEscaped(name))
                continue;
            if (At(u"//")) {
                if (pos_ == 0)
                    return false;
                categories << name;
                pos_ += 2;
                return true;
            }
            if (text_[pos_] == u'|') {
                categories << name;
                name.clear();
            } else {
                name += text_[pos_];
            }
        }
        return false;
    }

    // The groups after the "//": "||" ends a group, "\" a name. A single
    // "|" is part of a name, as it always was.
    QList<QStringList> ReadGroups() {
        QList<QStringList> groups;
        QStringList group;
        QString name;
        auto endName = [&] {
            if (!name.isEmpty())
                group << name;
            name.clear();
        };
        for (; pos_ < text_.size(); ++pos_) {
            if (TakeEscaped(name))
                continue;
            if (At(u"||")) {
                endName();
                groups << group;
                group.clear();
                ++pos_;
            } else if (text_[pos_] == u'\\') {
                endName();
            } else {
                name += text_[pos_];
            }
        }
        endName();
        groups << group;
        return groups;
    }

private:
    bool At(QStringView separator) const { return QStringView(text_).mid(pos_).startsWith(separator); }

    // An escape puts the next character into the name as it is.
    bool TakeEscaped(QString& name) {
        if (text_[pos_] != kEscape)
            return false;
        if (++pos_ < text_.size())
            name += text_[pos_];
        return true;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

}  // namespace

QString CategoryKey(const QString& name) { return kCategoryKeyPrefix + name; }
QString FormatKey(const QString& name) { return kFormatKeyPrefix + name; }
bool IsCategoryKey(const QString& key) { return key.startsWith(kCategoryKeyPrefix); }
bool IsFormatKey(const QString& key) { return key.startsWith(kFormatKeyPrefix); }

qint32 CategoryColor(const QString& name) {
    return name == kOtherCategory ? kOtherCategoryColor : kCategoryColor;
}

const QStringList& DefaultCategories() {
    static const QStringList categories = {
        QStringLiteral("进账单"), QStringLiteral("电汇单"), QStringLiteral("支票"),
        QStringLiteral("结算业务申请书"), QStringLiteral("业务委托书"), QStringLiteral("报销单"),
        QStringLiteral("收据"), QStringLiteral("快递"), QStringLiteral("邮政"),
        QStringLiteral("合同"), QStringLiteral("标签"), QStringLiteral("出库单"),
        QStringLiteral("送货单"), kOtherCategory,
    };
    return categories;
}

std::optional<FormatTreeText> ParseFormatTree(const QString& text) {
    FormatTreeText tree;
    TreeTextReader reader(text);
    if (!reader.ReadCategories(tree.categories))
        return std::nullopt;
    tree.groups = reader.ReadGroups();
    tree.groups.resize(tree.categories.size());
    return tree;
}

QString ComposeFormatTree(const FormatTreeText& tree) {
    QStringList categories;
    for (const QString& name : tree.categories)
        categories << Escaped(name, kCategorySpecials);
    QStringList groups;
    for (const QStringList& group : tree.groups) {
        QStringList names;
        for (const QString& name : group)
            names << Escaped(name, kFormatSpecials);
        groups << names.join(u'\\');
    }
    return categories.join(u'|') + QStringLiteral("//") + groups.join(QStringLiteral("||"));
}

int FilingTarget(const QStringList& categories, const QString& formatName) {
    int other = -1;
    for (int i = 0; i < categories.size(); ++i) {
        const QString& category = categories[i];
        if (category == kOtherCategory)
            other = i;
        else if (!category.isEmpty() && formatName.contains(category))
            return i;
    }
    return other;
}

FormatTreeText DefaultFormatTree(const QStringList& formatNames) {
    FormatTreeText tree;
    tree.categories = DefaultCategories();
    tree.groups.resize(tree.categories.size());
    QSet<QString> filed;
    for (const QString& name : formatNames) {
        const int target = FilingTarget(tree.categories, name);
        if (target >= 0 && !filed.contains(name)) {
            tree.groups[target] << name;
            filed.insert(name);
        }
    }
    return tree;
}

bool HoldsRefusedCategoryChar(const QString& name) {
    return HoldsAnyOf(name, u"\\/|,") || HoldsControlChar(name);
}

bool HoldsRefusedNameChar(const QString& name) {
    // "=>" parts a format's name from its custom contents' keys
    // ("<format>=>..."): a format "A=>B" would share its keys with "A".
    // A name of dots alone is no file name: "." and ".." are the folders
    // themselves wherever the name becomes a path.
    const bool onlyDots = !name.isEmpty() && name.count(u'.') == name.size();
    return HoldsAnyOf(name, u"\\/|,'\"") || HoldsControlChar(name) || name.contains(QStringLiteral("=>")) || onlyDots;
}

}  // namespace store
