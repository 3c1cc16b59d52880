#pragma once
// The form's `TextWidth` that the grid operations measure cell texts with:
// the width of a text in twips, in the form's current font. Fitting the
// columns of a large grid measures every cell, so the font meter keeps
// each character's advance and adds them up instead of laying out every
// text; kerning is left out, which errs on the wide side by a fraction of
// a pixel and never cuts a text.
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

namespace store {

class GridTextMeter {
public:
    virtual ~GridTextMeter() = default;
    // Width of text in twips; a text of several lines is as wide as its
    // widest line.
    virtual double TextWidth(const QString& text) const = 0;
};

class FontTextMeter : public GridTextMeter {
public:
    explicit FontTextMeter(const QFont& font);
    double TextWidth(const QString& text) const override;
    const QFont& Font() const { return font_; }

private:
    double Measure(char16_t c) const;
    double ClusterAdvance(const QString& cluster) const;
    // The width of the widest line, measuring what is not known yet.
    double MeasureLines(const QString& text) const;

    QFont font_;
    std::unique_ptr<float[]> advance_;  // per BMP code unit, < 0 = not measured
    mutable QHash<QString, double> clusters_;
};

// The main window's meter: `LoadGridFromTable` and the grid operations that
// fit columns for `MF` measure with it. Its font is the application's
// until the main window names its own.
const GridTextMeter& MainFormTextMeter();
void SetMainFormFont(const QFont& font);

}  // namespace store
