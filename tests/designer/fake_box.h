#pragma once
// A stand-in for a box control: the box property contract as declared
// Q_PROPERTYs, the way the real boxes carry it.
#include <QObject>
#include <QString>

namespace testsupport {

class FakeBox : public QObject {
    Q_OBJECT
    Q_PROPERTY(int BoxKind MEMBER boxKind)
    Q_PROPERTY(QString FontName MEMBER fontName)
    Q_PROPERTY(double FontSize MEMBER fontSize)
    Q_PROPERTY(bool FontBold MEMBER fontBold)
    Q_PROPERTY(bool FontItalic MEMBER fontItalic)
    Q_PROPERTY(bool FontUnderline MEMBER fontUnderline)
    Q_PROPERTY(bool FontStrikethru MEMBER fontStrikethru)
    Q_PROPERTY(int ForeColor MEMBER foreColor)
public:
    int boxKind = 0;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    bool fontStrikethru = false;
    int foreColor = 0;
};

}  // namespace testsupport
