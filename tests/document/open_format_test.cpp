// The document of the open format, alone: this program links Qt's core and
// nothing of the windows, as every room that reads the document may.
#include "document/open_format.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The names each NameChanged carried, in order.
QStringList Observed(document::OpenFormat& doc, const QStringList& names) {
    QStringList seen;
    // Without a receiver object the lambda runs directly inside SetName, so seen is complete as
    // soon as the loop below ends.
    const auto connection = QObject::connect(&doc, &document::OpenFormat::NameChanged,
                                             [&](const QString& name) { seen << name; });
    for (const QString& name : names)
        doc.SetName(name);
    // The lambda holds a reference to the local seen while doc lives on in the caller. Left
    // connected, the caller's next SetName would write to a list that is gone.
    QObject::disconnect(connection);
    return seen;
}

TEST(OpenFormatDocument, NameChangesAreToldOnceEach) {
    struct Case {
        const char* what;
        QStringList set;
        QStringList told;
    };
    const Case cases[] = {
        {"a new name", {"票据A"}, {"票据A"}},
        {"the same name again", {"票据A", "票据A"}, {"票据A"}},
        {"letter case counts", {"bill", "BILL"}, {"bill", "BILL"}},
        {"back to none", {"票据A", ""}, {"票据A", ""}},
        {"none to begin with", {""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new document, whose name is empty: the last case expects that setting
        // an empty name on it tells nothing.
        document::OpenFormat doc;
        EXPECT_EQ(Observed(doc, c.set), c.told);
        // The name must be the last one set even where that last call told nothing.
        EXPECT_EQ(doc.Name(), c.set.last());
    }
}

// The page's size and the print offsets are kept as the texts they were
// given, numbers or not, each pair telling its own change.
TEST(OpenFormatDocument, TextPairsKeepTheirTextsAndTellEachChange) {
    using Setter = void (document::OpenFormat::*)(const QString&, const QString&);
    using Getter = const QString& (document::OpenFormat::*)() const;
    using Signal = void (document::OpenFormat::*)();
    // One row describes a pair by member pointers, so the same steps run on the page size and on
    // the offsets.
    struct Pair {
        const char* what;
        Setter set;
        Getter first, second;
        Signal changed;
    };
    const Pair pairs[] = {
        {"page size", &document::OpenFormat::SetPageSize, &document::OpenFormat::PageWidth,
         &document::OpenFormat::PageHeight, &document::OpenFormat::PageSizeChanged},
        {"print offsets", &document::OpenFormat::SetOffsets, &document::OpenFormat::OffsetX,
         &document::OpenFormat::OffsetY, &document::OpenFormat::OffsetsChanged},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        document::OpenFormat doc;
        int told = 0, toldOthers = 0;
        // Listens to the signals of both pairs. The flag mine is worked out when connecting, so
        // the pair under test counts in told and the other in toldOthers, which must stay 0.
        for (const Pair& other : pairs)
            QObject::connect(&doc, other.changed, [&, mine = other.changed == p.changed] { ++(mine ? told : toldOthers); });
        (doc.*p.set)(QStringLiteral("210"), QStringLiteral("99.5"));
        (doc.*p.set)(QStringLiteral("210"), QStringLiteral("99.5"));
        EXPECT_EQ(told, 1);
        (doc.*p.set)(QStringLiteral("210mm"), QStringLiteral("99.5"));
        // A change to one text of the two is enough for a signal, and it is a single one for the
        // pair.
        EXPECT_EQ(told, 2);
        EXPECT_EQ(toldOthers, 0);
        EXPECT_EQ((doc.*p.first)(), QStringLiteral("210mm"));
        EXPECT_EQ((doc.*p.second)(), QStringLiteral("99.5"));
    }
}

TEST(OpenFormatDocument, OptionChangesAreToldOnceEach) {
    document::OpenFormat doc;
    int told = 0;
    QObject::connect(&doc, &document::OpenFormat::OptionsChanged, [&] { ++told; });
    doc.SetOption(&document::MenuOptions::monthZero, true);
    doc.SetOption(&document::MenuOptions::monthZero, true);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(doc.Options().monthZero);
    // A copy, so that the edits below reach the document only through SetOptions.
    document::MenuOptions same = doc.Options();
    doc.SetOptions(same);
    EXPECT_EQ(told, 1);
    same.setPaper = true;
    same.monthZero = false;
    doc.SetOptions(same);
    // Two options changed in one call are told once, as the set is compared and told as a whole.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(doc.Options(), same);
}

TEST(OpenFormatDocument, OptionBoxesTakeTheirThreeValuesAlone) {
    document::OpenFormat doc;
    int told = 0;
    QObject::connect(&doc, &document::OpenFormat::OptionBoxesChanged, [&] { ++told; });
    struct Case {
        int index, value;
        int held;  // what box index holds after
    };
    // Box 2 goes from 0 to 1, stays, then goes to 2; the values 3 and -1 are refused and leave it
    // at 2. Box 4 goes to 1, and box 0 is set to the 0 it already holds. That makes three changes
    // to tell.
    const Case cases[] = {{2, 1, 1}, {2, 1, 1}, {2, 2, 2}, {2, 3, 2}, {2, -1, 2}, {4, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        doc.SetOptionBox(c.index, c.value);
        EXPECT_EQ(doc.OptionBox(c.index), c.held) << c.index << " set to " << c.value;
    }
    EXPECT_EQ(told, 3) << "only the changes are told";
    doc.SetOptionBox(5, 1);
    doc.SetOptionBox(-1, 1);
    EXPECT_EQ(doc.OptionBox(5), 0);
    EXPECT_EQ(told, 3) << "no box beyond 0..4";
}

TEST(OpenFormatDocument, TheProgramHasOneOpenDocument) {
    document::OpenFormat& open = document::Open();
    EXPECT_EQ(&open, &document::Open());
    open.SetName(QStringLiteral("现金支票"));
    EXPECT_EQ(document::Open().Name(), QStringLiteral("现金支票"));
    // The open document is shared by the whole program, so the name is emptied again for tests
    // that run later in the same process.
    open.SetName(QString());
}

}  // namespace
