/*
 * Lets the user edit the cipher zone settings held in memory. The fields are loaded once at
 * construction; after that the handlers cut an overlong charset and tie the separator field to the
 * check box. Confirming passes the raw texts to ReadCipherFields, and CipherZoneSettings is
 * replaced as a whole only when that reading succeeds.
 */
#include "mainwin/automation/psd_para_set.h"

#include "automation/cipher_fields.h"
#include "automation/cipher_settings.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace automation {
namespace {

const QString kCaption = QStringLiteral("密码区参数设置");
const QString kCrLf = QStringLiteral("\r\n");
// Counted on the editor's text, where a line break is one character; in the CR LF form handed on
// it takes two, so that text can be longer than 3000.
constexpr int kCharsetLimit = 3000;

QLineEdit* Field(QWidget* form, int index, int maxLength) {
    auto* field = new QLineEdit(form);
    field->setObjectName(QStringLiteral("T(%1)").arg(index));
    field->setMaxLength(maxLength);
    return field;
}

QPushButton* Button(QWidget* form, int index, const QString& caption) {
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QStringLiteral("COM(%1)").arg(index));
    return button;
}

// The editor breaks lines with LF alone; the program's texts with CR LF.
QString EditorText(const QString& text) {
    QString editor = text;
    return editor.replace(kCrLf, QStringLiteral("\n"));
}
QString ProgramText(const QString& editor) {
    // Expects breaks of LF alone: a CR LF passed in would come out as CR CR LF.
    QString text = editor;
    return text.replace(QLatin1Char('\n'), kCrLf);
}

}  // namespace

PsdParaSet::PsdParaSet() : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PsdParaSet"));
    setWindowTitle(kCaption);

    T0 = new QPlainTextEdit(this);
    T0->setObjectName(QStringLiteral("T(0)"));
    T0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    T[1] = Field(this, 1, 4);
    T[2] = Field(this, 2, 4);
    T[3] = Field(this, 3, 10);
    Chk = new QCheckBox(QStringLiteral("换行符"), this);
    Chk->setObjectName(QStringLiteral("Chk"));
    COM[0] = Button(this, 0, QStringLiteral("确   定"));
    COM[1] = Button(this, 1, QStringLiteral("取   消"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("密码区字符范围："), this));
    layout->addWidget(T0);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("每段字符数："), this), 0, 0);
    fields->addWidget(T[1], 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("共几段："), this), 0, 2);
    fields->addWidget(T[2], 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("段间隔符："), this), 1, 0);
    fields->addWidget(T[3], 1, 1);
    fields->addWidget(Chk, 1, 2, 1, 2);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(COM[0]);
    buttons->addWidget(COM[1]);
    layout->addLayout(buttons);

    // Loaded before the signals are connected, so filling the fields runs none of the handlers
    // below.
    Form_Load();
    connect(T0, &QPlainTextEdit::textChanged, this, &PsdParaSet::LimitCharset);
    connect(Chk, &QCheckBox::clicked, this, &PsdParaSet::Chk_Click);
    // The index is copied into the lambda because the loop's own variable is gone by the time a
    // button is clicked.
    for (auto [i, button] : COM)
        connect(button, &QPushButton::clicked, this, [this, i = i] { COM_Click(i); });
}

void PsdParaSet::Form_Load() {
    const CipherSettings& settings = CipherZoneSettings;
    T0->setPlainText(EditorText(settings.charset));
    T[1]->setText(platform::NumText(settings.charsPerSegment));
    T[2]->setText(platform::NumText(settings.segmentCount));
    T[3]->setText(settings.separator);
    // setChecked does not emit clicked, so the separator field is disabled here and not through
    // Chk_Click.
    if (settings.separator == kCrLf) {
        Chk->setChecked(true);
        T[3]->setEnabled(false);
    }
}

// A paste may bring more than the field holds: the rest is cut off.
void PsdParaSet::LimitCharset() {
    // Removing text below emits textChanged again; that nested call ends here, as the length is
    // then within the limit.
    if (T0->toPlainText().size() <= kCharsetLimit)
        return;
    QTextCursor cursor(T0->document());
    // With 3005 characters the selection runs from position 3000 to the end, so the last five go,
    // wherever the paste was made.
    cursor.setPosition(kCharsetLimit);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void PsdParaSet::Chk_Click() {
    const bool lineBreak = Chk->isChecked();
    // Unticking only makes the field editable again; the CR LF stays in it as the separator until
    // the user changes it.
    T[3]->setEnabled(!lineBreak);
    if (lineBreak)
        T[3]->setText(kCrLf);
}

void PsdParaSet::COM_Click(int index) {
    if (index == 0) {
        const CipherFieldsReading reading =
            ReadCipherFields(ProgramText(T0->toPlainText()), T[1]->text(), T[2]->text(), T[3]->text());
        if (!reading.settings) {
            platform::MsgBox(reading.refusal);
            return;
        }
        // Reached only with a complete reading, so a refused field never leaves the settings half
        // changed.
        CipherZoneSettings = *reading.settings;
    }
    if (index == 0 || index == 1)
        close();
}

PsdParaSet* ShowPsdParaSet(QWidget* owner) { return platform::ShowSingleDialog<PsdParaSet>(owner); }

}  // namespace automation
