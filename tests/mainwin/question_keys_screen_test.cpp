// A question answered with the keyboard gives the same answer on every
// desktop. Qt takes its platform theme from the desktop the session names:
// GNOME's lays a Yes/No box out as 否 then 是 and focuses the first, KDE's
// and the generic one 是 then 否. The program itself, run on a display of
// its own with a window manager, imports a format and is asked whether to
// open it; Return answers Yes and Escape No whatever the desktop, as the
// program's store tells once it has ended (the sqlite3 shell on DATA.mdb).
#include "mainwin/exchange/fmt_list.h"
#include "import_by_keys.h"
#include "platform/program/app_identity.h"
#include "program_run.h"
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "support/window_session.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

const QString kFormat = QStringLiteral("asked");

struct Desktop {
    const char* name;
    // The session's variables; those not named are cleared.
    std::vector<std::pair<const char*, const char*>> variables;
};

const std::vector<Desktop> kDesktops = {
    {"Bare", {}},
    {"Gnome",
     {{"XDG_CURRENT_DESKTOP", "GNOME"},
      {"XDG_SESSION_DESKTOP", "gnome"},
      {"DESKTOP_SESSION", "gnome"},
      {"GDM_LANG", "zh_CN.UTF-8"}}},
    {"Kde",
     {{"XDG_CURRENT_DESKTOP", "KDE"},
      {"XDG_SESSION_DESKTOP", "KDE"},
      {"DESKTOP_SESSION", "plasma"},
      {"KDE_FULL_SESSION", "true"},
      {"KDE_SESSION_VERSION", "5"}}},
};

QProcessEnvironment SessionOf(const Desktop& desktop) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GDM_LANG",
                             "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                             "QT_QPA_PLATFORMTHEME"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : desktop.variables)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return env;
}

struct Answer {
    const char* key;
    // The format the program has open at its end: the one imported after
    // a Yes, none after a No.
    QString openFormat;
};

const std::vector<Answer> kAnswers = {{"Return", kFormat}, {"Escape", QString()}};

class QuestionKeys : public ::testing::TestWithParam<std::tuple<Desktop, Answer>> {};

TEST_P(QuestionKeys, AnswerAlikeOnEveryDesktop) {
    RUN_IN_WINDOW_SESSION();
    const auto& [desktop, answer] = GetParam();
    const QString formatFile = PutFormatFile(kFormat);
    Program program(SessionOf(desktop));
    // The first start, on no format, offers the format list.
    const quint64 list = program.Window(exchange::kFmtListCaption);
    ASSERT_NE(list, 0u);
    program.CloseByWindowManager(list, exchange::kFmtListCaption);
    ASSERT_TRUE(ImportByKeys(program, formatFile));
    ASSERT_TRUE(program.KeysTo(platform::kAppTitle, {QString::fromLatin1(answer.key)}));
    ASSERT_TRUE(program.WaitGone(platform::kAppTitle));
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    program.CloseByWindowManager(main, platform::kMainCaption);
    program.WaitUntilEnded();

    EXPECT_EQ(dbtest::Shell(store::DatabasePath(), QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(kFormat)),
              QStringLiteral("4"))
        << "the format was imported";
    EXPECT_EQ(dbtest::Shell(store::DatabasePath(), QStringLiteral("SELECT LBL FROM Fmt WHERE Fmt=''")), answer.openFormat);
}

INSTANTIATE_TEST_SUITE_P(Desktops, QuestionKeys, ::testing::Combine(::testing::ValuesIn(kDesktops), ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).key;
                         });

}  // namespace
