// The document of the open format, alone: this program links Qt's core and
// nothing of the windows, as every room that reads the document may.
#include "document/open_format.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The names each NameChanged carried, in order.
QStringList Observed(document::OpenFormat& doc, const QStringList& names) {
    QStringList seen;
    const auto connection = QObject::connect(&doc, &document::OpenFormat::NameChanged,
                                             [&](const QString& name) { seen << name; });
    for (const QString& name : names)
        doc.SetName(name);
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
        document::OpenFormat doc;
        EXPECT_EQ(Observed(doc, c.set), c.told);
        EXPECT_EQ(doc.Name(), c.set.last());
    }
}

TEST(OpenFormatDocument, TheProgramHasOneOpenDocument) {
    document::OpenFormat& open = document::Open();
    EXPECT_EQ(&open, &document::Open());
    open.SetName(QStringLiteral("现金支票"));
    EXPECT_EQ(document::Open().Name(), QStringLiteral("现金支票"));
    open.SetName(QString());
}

}  // namespace
