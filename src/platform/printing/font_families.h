#pragma once
// Formats name Windows fonts (宋体, 黑体, 楷体_GB2312, Arial ...). This is the
// one table that tells Qt which installed family stands for each of them:
// CJK families from fonts-noto-cjk (Song and Hei styles), fonts-arphic-ukai
// (Kai) and fonts-wqy-zenhei, the URW families for the Latin ones. Each name
// has a list, taken in order, so a machine without the first family falls
// back on the next.
//
// The font name stays the Windows one everywhere the program keeps it (the
// rows, the boxes' FontName); the substitution happens only when Qt looks
// for glyphs. Positions and sizes are never measured from a font, so which
// family was substituted changes how text looks, never where it prints.
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

struct WindowsFontFamily {
    QString windowsName;
    QStringList installed;  // in order of preference
};

// The table.
const std::vector<WindowsFontFamily>& WindowsFontFamilies();

// Hands the table to Qt (QFont::insertSubstitutions). Done once at start,
// after the QApplication is made; later calls do nothing.
void InstallFontSubstitutions();

// The installed family Qt draws a Windows family with: the first installed
// family of its list; a name outside the table, or none of its list
// installed, gives the name itself.
QString InstalledFontFamily(const QString& windowsName);

}  // namespace platform
