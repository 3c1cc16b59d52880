#pragma once
// Names for the cases of a parameterised suite, made of the case's own
// texts and numbers, so that a failing case is found and matched by its
// name in every build (GoogleTest's own names are the case's bytes).
#include <QString>

#include <string>
#include <type_traits>

namespace testsupport {

// One part as a name may hold it: letters and digits kept, "." as "p" and
// "-" as "m" (so 1.5 and -3 stay told apart), any other run of characters
// as one "_", none at either end; "" as "Empty".
inline std::string CasePart(const QString& text) {
    std::string part;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            part += char(u);
        else if (u == u'.')
            part += 'p';
        else if (u == u'-')
            part += 'm';
        else if (!part.empty() && part.back() != '_')
            part += '_';
    }
    while (!part.empty() && part.back() == '_')
        part.pop_back();
    return part.empty() ? "Empty" : part;
}

template <class Part>
std::string CasePartOf(const Part& value) {
    if constexpr (std::is_same_v<Part, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<Part>)
        return CasePart(QString::number(double(value), 'g', 12));
    else if constexpr (std::is_same_v<Part, QString>)
        return CasePart(value);
    else
        return CasePart(QString::fromUtf8(value));
}

// The parts of a case joined by "_".
template <class... Parts>
std::string CaseName(const Parts&... parts) {
    std::string name;
    ((name += (name.empty() ? "" : "_") + CasePartOf(parts)), ...);
    return name;
}

// The name generator of a suite whose rows carry their own name (a
// member `name`, letters and digits only), so that one row runs alone by
// --gtest_filter or ctest -R.
struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
