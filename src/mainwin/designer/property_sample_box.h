#pragma once
// The sample box `TT(7)` of the label, check-box and picture dialogs: a
// text box holding a short sample text in the edited box's font. It is the
// dialog's working copy of the font: loading gives it the row's font, the
// font buttons change it, OK copies from it. It carries the box font
// properties (designer/box_properties.h) so that the row's font functions
// and the font dialog work on it as on a box.
#include <QLineEdit>

namespace mainwin {

class PropertySampleBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
public:
    PropertySampleBox(const QString& text, QWidget* parent);

    QString FontName() const { return font().family(); }
    void SetFontName(const QString& name);
    double FontSize() const { return font().pointSizeF(); }
    void SetFontSize(double size);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void SetFontItalic(bool on);
    bool FontUnderline() const { return font().underline(); }
    void SetFontUnderline(bool on);
    bool FontStrikethru() const { return font().strikeOut(); }
    void SetFontStrikethru(bool on);
    // &HBBGGRR.
    int ForeColor() const { return foreColor_; }
    void SetForeColor(int color);
    // 0 left, 1 right, 2 centre; other values are refused (unchanged).
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

private:
    int foreColor_ = 0;
    int alignment_ = 0;
};

}  // namespace mainwin
