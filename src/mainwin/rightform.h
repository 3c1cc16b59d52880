#pragma once
// `Rightform`, the about box "版权说明": the logo, the version and a few
// lines about Velmora. A click on the logo, the version or any of the six
// information labels opens the help page; the close button closes it.
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace mainwin {

class Rightform : public QWidget {
    Q_OBJECT

public:
    Rightform();

    // The one about box: built, kept above other windows and centred when
    // none is open, else the open one brought forward.
    static Rightform* ShowSingle();

    QLabel* Image1 = nullptr;
    QLabel* LabelVersion = nullptr;
    std::array<QLabel*, 6> Label1{};
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    QLabel* AddLinkLabel(const QString& name, const QString& text);
};

// The six information labels' texts, in order: maker, development date,
// telephone, e-mail, web page and chat.
std::array<QString, 6> AboutInfoTexts();

}  // namespace mainwin
