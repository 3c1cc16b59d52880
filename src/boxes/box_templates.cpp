// The design-time templates of the canvas's box arrays: never shown, never
// counted, never handed out by the look-ups; every box is made as a copy
// of its kind's template.
#include "boxes/box_arrays.h"

#include "boxes/box_index.h"

namespace boxes {

namespace {

const QString kBoxHint = QStringLiteral("点击右键可设置、添加、复制或删除输入框。");
// Starting caption of both the label and the name label.
const QString kLabelCaption = QStringLiteral("标签");
// The font a box has until its row gives it one.
const QString kDefaultFontName = QStringLiteral("宋体");
constexpr double kDefaultFontSize = 9;
constexpr qint32 kBlack = 0;
// All three colour bytes are full, so the &HBBGGRR order makes no difference here.
constexpr qint32 kWhite = 0xFFFFFF;

// Twips on the canvas.
constexpr double kTemplateLeft = 150;
constexpr double kTemplateTop = 150;
constexpr double kTemplateWidth = 1500;
constexpr double kTemplateHeight = 300;
// Width and height alike: the picture template is a square, five times as high as the text box
// template.
constexpr double kPictureSide = 1500;

// Takes the shared BoxFace, so one routine serves the five templates that have a font; the line is
// styled on its own.
void SetDefaultLook(BoxFace& box) {
    box.SetFontName(kDefaultFontName);
    box.SetFontSize(kDefaultFontSize);
    box.SetForeColor(kBlack);
    box.SetBackColor(kWhite);
}

// The canvas is passed as the Qt parent, here and in the other makers, so it deletes the template
// along with itself if nothing has done so before.
TextBox* TextBoxTemplate(QWidget* canvas) {
    auto* box = new TextBox(canvas);
    box->Move(kTemplateLeft, kTemplateTop, kTemplateWidth, kTemplateHeight);
    SetDefaultLook(*box);
    box->SetBorderStyle(1);
    box->setToolTip(kBoxHint);
    return box;
}

CheckBox* CheckBoxTemplate(QWidget* canvas) {
    auto* box = new CheckBox(canvas);
    box->Move(kTemplateLeft, kTemplateTop, kTemplateWidth, kTemplateHeight);
    SetDefaultLook(*box);
    // 1 is the sunken look; the flat one is kept for showing a selected check box.
    box->SetAppearance(1);
    box->setToolTip(kBoxHint);
    return box;
}

PictureBox* PictureBoxTemplate(QWidget* canvas) {
    auto* box = new PictureBox(canvas);
    box->Move(kTemplateLeft, kTemplateTop, kPictureSide, kPictureSide);
    SetDefaultLook(*box);
    box->SetBorderStyle(0);
    box->setToolTip(kBoxHint);
    return box;
}

LineBox* LineTemplate(QWidget* canvas) {
    auto* line = new LineBox(canvas);
    // Both ends share the top of 150, which makes the line horizontal, running from x 150 to x
    // 1650. A line takes two end points here, not a width and height.
    line->SetEnds(kTemplateLeft, kTemplateTop, kTemplateLeft + kTemplateWidth, kTemplateTop);
    line->SetBorderColor(kBlack);
    line->SetBorderWidth(1);
    line->SetBorderStyle(1);
    return line;
}

LabelBox* LabelTemplate(QWidget* canvas) {
    auto* label = new LabelBox(canvas);
    label->Move(kTemplateLeft, kTemplateTop, kTemplateWidth, kTemplateHeight);
    SetDefaultLook(*label);
    label->SetCaption(kLabelCaption);
    return label;
}

NameLabel* NameLabelTemplate(QWidget* canvas) {
    auto* label = new NameLabel(canvas);
    label->Move(kTemplateLeft, kTemplateTop, kTemplateWidth, kTemplateHeight);
    SetDefaultLook(*label);
    label->SetCaption(kLabelCaption);
    // The other label template leaves this setting alone.
    label->SetAutoSize(true);
    return label;
}

}  // namespace

// Makes one template per array, all on the same canvas, which is remembered first.
void BoxArrays::CreateTemplates(QWidget* canvas) {
    canvas_ = canvas;
    AddTemplate(TT, TextBoxTemplate(canvas), TemplateIndex(kTextBox));
    AddTemplate(CC, CheckBoxTemplate(canvas), TemplateIndex(kCheckBox));
    AddTemplate(II, PictureBoxTemplate(canvas), TemplateIndex(kPictureBox));
    AddTemplate(LN, LineTemplate(canvas), TemplateIndex(kLineBox));
    AddTemplate(LB, LabelTemplate(canvas), TemplateIndex(kLabelBox));
    // The name label is registered under index 0, while the five box kinds each take an index
    // worked out from their kind.
    AddTemplate(LL, NameLabelTemplate(canvas), 0);
}

}  // namespace boxes
