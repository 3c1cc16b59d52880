// Remembered contents of the main window's boxes, with the open format's
// page group.
#include "automation/page_formats.h"
#include "automation/remembered_contents.h"
#include "mainwin/mf.h"
#include "platform/program/warn.h"
#include "store/format_name.h"

namespace mainwin {
namespace {

// A group that cannot be listed leaves the format standing alone: its own
// boxes are still remembered.
automation::PageGroup PageGroupOf(const QString& format) {
    automation::PageGroup group;
    group.currentPage = automation::PageNumber(format);
    try {
        const QStringList pages = automation::GetPageFormats(format);
        for (qsizetype i = 1; i < pages.size(); ++i)
            group.others.push_back({pages[i], automation::PageNumber(pages[i])});
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("pages of %1 not listed: %2").arg(format, QString::fromUtf8(e.what())));
    }
    return group;
}

// The format whose remembered contents a KeepRememberedContents holds.
QString g_keptFormat;

}  // namespace

KeepRememberedContents::KeepRememberedContents(const QString& format) : previous_(g_keptFormat) {
    g_keptFormat = format;
}

KeepRememberedContents::~KeepRememberedContents() { g_keptFormat = previous_; }

bool SaveDefaults(const QString& format) {
    if (!g_keptFormat.isEmpty() && store::SameFormatName(format, g_keptFormat))
        return true;
    return automation::SaveDefaults(format, PageGroupOf(format));
}

void LoadDefaults(const QString& format) { automation::LoadDefaults(format); }

}  // namespace mainwin
