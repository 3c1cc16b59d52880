// The canvas keeps the layouts of its captions and contents by what they
// were laid out from: what a box shows is what laying the text out anew
// would show, and a change of text, font, width or alignment is shown.
#include "boxes/label_box.h"
#include "boxes/text_box.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A caption drawn by the painter's own drawText, as the labels were.
class DrawTextLabel : public QWidget {
public:
    DrawTextLabel(const QString& caption, int flags) : caption_(caption), flags_(flags) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setClipRect(rect());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags_, caption_);
    }

private:
    QString caption_;
    int flags_;
};

QImage Shot(QWidget& widget) { return widget.grab().toImage(); }

TEST(KeptTextLayouts, ACaptionLooksAsDrawTextDrawsIt) {
    struct Case {
        QString caption;
        int alignment;  // 0 left, 1 right, 2 centred
        bool wrap;
        int width;
    };
    const Case cases[] = {
        {QStringLiteral("项目12"), 0, false, 120}, {QStringLiteral("项目12"), 1, false, 120},
        {QStringLiteral("项目12"), 2, false, 120}, {QStringLiteral("户名 Name  "), 1, false, 150},
        {QStringLiteral("户名 Name  "), 2, true, 150}, {QStringLiteral("金额"), 1, true, 90},
        // Beyond its width: cut when it does not wrap, several lines when it does.
        {QStringLiteral("收款人全称及开户银行名称"), 0, false, 40},
        {QStringLiteral("收款人全称 及开户银行名称"), 2, true, 60},
        // Tabs and line breaks are drawText's own.
        {QStringLiteral("户名\t金额"), 0, false, 150}, {QStringLiteral("户名\n金额"), 1, true, 150},
    };
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " alignment " + std::to_string(c.alignment) +
                     (c.wrap ? " wrapped" : ""));
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(10.5);
        boxes::LabelBox label;
        label.setWordWrap(c.wrap);
        label.SetAlignment(c.alignment);
        label.SetCaption(c.caption);
        label.setFont(font);
        label.resize(c.width, 40);
        const int flags = int(horizontal[c.alignment] | Qt::AlignTop) | Qt::TextExpandTabs |
                          (c.wrap ? Qt::TextWordWrap : 0);
        DrawTextLabel reference(c.caption, flags);
        reference.setFont(font);
        reference.setPalette(label.palette());
        reference.resize(label.size());
        // Twice: laid out anew, then from the kept layout.
        EXPECT_EQ(Shot(label), Shot(reference));
        EXPECT_EQ(Shot(label), Shot(reference));
    }
}

TEST(KeptTextLayouts, ABoxShowsItsNewFontTextAndWidth) {
    QWidget canvas;
    const auto make = [&](double size, double width, const QString& text) {
        auto* box = new boxes::TextBox(&canvas);
        box->Move(0, 0, width, 600);
        box->SetFontSize(size);
        box->SetText(text);
        return box;
    };
    const QString text = QStringLiteral("内容 12 内容 34");
    boxes::TextBox* large = make(14, 3000, text);
    boxes::TextBox* narrow = make(9, 900, text);
    boxes::TextBox* other = make(9, 3000, QStringLiteral("内容 56 内容 78"));
    const QImage largeShot = Shot(*large), narrowShot = Shot(*narrow), otherShot = Shot(*other);

    boxes::TextBox* box = make(9, 3000, text);
    const QImage first = Shot(*box);
    EXPECT_NE(first, largeShot);
    box->SetFontSize(14);
    EXPECT_EQ(Shot(*box), largeShot);
    box->SetFontSize(9);
    EXPECT_EQ(Shot(*box), first);
    box->SetText(QStringLiteral("内容 56 内容 78"));
    EXPECT_EQ(Shot(*box), otherShot);
    box->SetText(text);
    box->SetWidth(900);
    EXPECT_EQ(Shot(*box), narrowShot);
    EXPECT_NE(narrowShot, first);
    box->SetWidth(3000);
    box->SetAlignment(1);
    EXPECT_NE(Shot(*box), first) << "aligned right";
    box->SetAlignment(0);
    EXPECT_EQ(Shot(*box), first);
}

}  // namespace
