/*
 * Builds a printer's paper list afresh on each request, the driver's sizes first and the program's
 * added forms last, and searches it by exact size. Added forms sit in one static list shared by
 * all printers, so adding or clearing one shows in the next search and can shift positions found
 * earlier.
 */
#include "platform/printing/paper_forms.h"

#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"

#include <QPrinterInfo>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

QVector<PaperForm>& AddedForms() {
    static QVector<PaperForm> forms;
    return forms;
}

PaperForm FormOf(const QPageSize& size, const QString& name) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {name, ThousandthsOfMm(mm.width()), ThousandthsOfMm(mm.height()), size};
}

QList<QPageSize> DriverSizes(const QString& printerName) {
    if (printerName != PdfPrinterName())
        return QPrinterInfo::printerInfo(printerName).supportedPageSizes();
    QList<QPageSize> sizes;
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        // Custom stands for no fixed size, so it has nothing to list.
        if (id == int(QPageSize::Custom)) continue;
        sizes.append(QPageSize(QPageSize::PageSizeId(id)));
    }
    return sizes;
}

}  // namespace

qint32 ThousandthsOfMm(double mm) {
    const double t = RoundHalfEven(mm * 1000.0);
    // Negated so that NaN, which fails both comparisons, also gives 0 instead of an undefined
    // cast; 215.9 mm gives 215900.
    if (!(t >= std::numeric_limits<qint32>::min() && t <= std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(t);
}

QVector<PaperForm> PaperFormsOf(const QString& printerName) {
    QVector<PaperForm> forms;
    for (const QPageSize& size : DriverSizes(printerName)) forms.append(FormOf(size, size.name()));
    forms += AddedForms();
    return forms;
}

int FindPaperForm(const QString& printerName, qint32 width, qint32 height, QString* name) {
    name->clear();
    const QVector<PaperForm> forms = PaperFormsOf(printerName);
    for (int i = 0; i < forms.size(); ++i) {
        // A driver's size comes before an added form of equal size, so the driver's name is the
        // one found.
        if (forms[i].width == width && forms[i].height == height) {
            *name = forms[i].name;
            return i + 1;
        }
    }
    return -1;
}

QString AddPaperForm(qint32 width, qint32 height, const QString& formName) {
    QVector<PaperForm>& forms = AddedForms();
    // Runs before the size is checked, so a refused size still removes the old form of that name.
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [&](const PaperForm& f) { return f.name == formName; }),
                forms.end());
    if (width <= 0 || height <= 0) return QStringLiteral("None");
    // ExactMatch keeps Qt from snapping to a standard size that is merely close.
    const QPageSize size(QSizeF(width / 1000.0, height / 1000.0), QPageSize::Millimeter, formName,
                         QPageSize::ExactMatch);
    if (!size.isValid()) return QStringLiteral("None");
    // Keeps the caller's integers rather than reading them back from size, so a search for the
    // same numbers matches.
    forms.append({formName, width, height, size});
    return formName;
}

void ClearAddedPaperForms() { AddedForms().clear(); }

}  // namespace platform
