#pragma once
// What the chooser `SelFormat` lists and answers, apart from its window.
#include <QString>
#include <QStringList>

namespace store {

// What the caller asks the chooser to list (`SelContent`).
inline const QString kSelFormats = QStringLiteral("Format");
inline const QString kSelBoxKinds = QStringLiteral("CtlClas");
inline const QString kSelFonts = QStringLiteral("Font");

struct ChooserSetup {
    QString caption;    // the window caption a caller waits on
    QStringList items;  // the drop-down list
    QString text;       // the text it opens with
};

// The list for selContent: format names from `Fmt` ("Format", opening with
// initialText, the open format's name), the five box kinds ("CtlClas",
// opening with the first), or the installed fonts ("Font", opening with
// initialText, the current font, listed or not). Any other content lists
// nothing.
ChooserSetup ChooserSetupFor(const QString& selContent, const QString& initialText);

// The answer to a confirmed text: without blanks around it, and of an item
// "2｜图像框" only the part before the full-width bar.
QString ChooserAnswer(const QString& comboText);

}  // namespace store
