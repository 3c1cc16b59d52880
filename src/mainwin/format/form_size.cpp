/*
 * Lets the user change the open format's page size in a small modeless dialog. The two fields are
 * filled from the document when the dialog opens. On accept, their texts pass one check and become
 * a pair of numbers, which go to the document first and then to the main window's page and boxes.
 * A refused size ends in a message and leaves both document and page untouched.
 */
#include "mainwin/format/form_size.h"

#include "boxes/page_geometry.h"
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/run_alone.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/center_form.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"
#include "store/format_value_limits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace mainwin {

// A size of 0, below 0 or no number at all (0 by Val) never makes a page.
QString PageSizeProblem(const QString& widthText, const QString& heightText) {
    const double w = platform::Val(widthText);
    const double h = platform::Val(heightText);
    if (const QString problem = store::PageLimitProblem(w, h); !problem.isEmpty())
        return problem;
    // Asked only once both sides are within their limits, so a size that breaks both rules is
    // reported for its limit: 0 by 100 never gets the ratio message.
    if (!boxes::IsDrawablePageSize(w, h))
        return kPageRatioMessage;
    return {};
}

std::optional<PageSizeMm> AcceptedPageSize(const QString& widthText, const QString& heightText) {
    if (!PageSizeProblem(widthText, heightText).isEmpty())
        return std::nullopt;
    // The texts are read a second time, but Val gives the same numbers for the same texts, so the
    // size returned is the one just checked.
    return PageSizeMm{platform::Val(widthText), platform::Val(heightText)};
}

FormSize* FormSize::ShowSingle() {
    return platform::ShowSingleDialog<FormSize>([] {
        auto* dialog = new FormSize;
        // Form_Load centres the window, so its size has to be settled first; growing afterwards
        // would leave it off centre.
        dialog->adjustSize();
        dialog->Form_Load();
        return dialog;
    }, MainForm());
}

FormSize::FormSize() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("FormSize"));
    // A dialog of the main window: it must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("修改单据尺寸"));
    TX = new QLineEdit(this);
    TX->setObjectName(QStringLiteral("TX"));
    TY = new QLineEdit(this);
    TY->setObjectName(QStringLiteral("TY"));
    COM0 = new QPushButton(QStringLiteral("确定"), this);
    COM0->setObjectName(QStringLiteral("COM0"));
    COM1 = new QPushButton(QStringLiteral("取消"), this);
    COM1->setObjectName(QStringLiteral("COM1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("单据宽度："), this), 0, 0);
    grid->addWidget(TX, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("毫米"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("单据高度："), this), 1, 0);
    grid->addWidget(TY, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("毫米"), this), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(COM0);
    buttons->addWidget(COM1);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(COM0, &QPushButton::clicked, this, [this] { COM_Click(0); });
    connect(COM1, &QPushButton::clicked, this, [this] { COM_Click(1); });
}

void FormSize::Form_Load() {
    platform::CenterForm(this);
    TX->setText(document::Open().PageWidth());
    TY->setText(document::Open().PageHeight());
}

void FormSize::COM_Click(int index) {
    if (index == 0) {
        const std::optional<PageSizeMm> size = AcceptedPageSize(TX->text(), TY->text());
        if (!size) {
            // AcceptedPageSize says only that the size was refused. The fields have not changed
            // since, so asking again gives the reason, never an empty text.
            platform::MsgBox(PageSizeProblem(TX->text(), TY->text()));
            return;
        }
        ApplySize(*size);
    }
    close();
}

// Only a size that differs from the captions resizes the page and rebuilds
// the boxes.
void FormSize::ApplySize(const PageSizeMm& size) {
    MF* mf = MainForm();
    document::OpenFormat& doc = document::Open();
    // The sizes are compared as numbers, so retyping "210" as "210.0" rebuilds nothing. Without a
    // main window the document is left alone too.
    if (!mf || (platform::Val(doc.PageWidth()) == size.width && platform::Val(doc.PageHeight()) == size.height))
        return;
    doc.SetPageSize(platform::NumText(size.width), platform::NumText(size.height));
    RunAlone("SetPageSize", [&] { mf->SetPageSize(size.width, size.height); });
    // Comes after the page has its new size, because the boxes are rebuilt at that scale.
    RunAlone("ReloadFormatCtls", [&] { mf->ReloadFormatCtls(true); });
}

}  // namespace mainwin
