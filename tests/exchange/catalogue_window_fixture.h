#pragma once
// The main window's fixture for the catalogue window's tests: DATA.mdb
// made anew (several cases may share a process) and the questions the
// user is asked answered Yes and kept.
#include "mainwin/open_format_fixture.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"

#include <QFile>
#include <QStringList>

namespace catalogue {

class CatalogueWindowFixture : public openfmt::OpenFormatTest {
protected:
    void SetUp() override {
        store::ReleaseConnection();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(store::DatabasePath() + suffix);
        OpenFormatTest::SetUp();
        platform::SetAskYesNoHandler([this](const QString& q) {
            questions << q;
            return true;
        });
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    QStringList questions;
};

}  // namespace catalogue
