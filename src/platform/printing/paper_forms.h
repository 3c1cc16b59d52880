#pragma once
// A printer's paper forms: the sizes its driver offers, then the forms the
// program added itself. CUPS has no list of user forms a program may add
// to, so the added ones are kept here, for the life of the program, one
// per name; every printer offers them (the PDF printer takes any size,
// a queue whose driver refuses one says so when the job asks for it).
// Sizes are whole thousandths of a millimetre, portrait (width, height),
// and a form matches only when both are equal.
#include <QPageSize>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace platform {

struct PaperForm {
    QString name;
    qint32 width = 0;   // thousandths of a mm
    qint32 height = 0;  // thousandths of a mm
    QPageSize pageSize;
};

// mm to thousandths of a mm, halves to even.
qint32 ThousandthsOfMm(double mm);

// The forms of the printer, in enumeration order: the driver's sizes (for
// the PDF printer every size Qt knows by name), then the added ones.
QVector<PaperForm> PaperFormsOf(const QString& printerName);

// `FindPaperForm`: the 1-based position of the first form of exactly that
// size, its name in *name; -1 and "" when there is none.
int FindPaperForm(const QString& printerName, qint32 width, qint32 height, QString* name);

// `AddPaperForm`: removes the added form of that name, whatever its size,
// and adds one of the given size. Returns formName, or "None" for a size
// no paper can have.
QString AddPaperForm(qint32 width, qint32 height, const QString& formName);

// Forgets every added form (tests).
void ClearAddedPaperForms();

}  // namespace platform
