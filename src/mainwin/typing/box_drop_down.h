#pragma once
// What the drop-down of earlier values offers for one text box, without the
// combo: the box's custom list or the gender pair, then every distinct text
// the box, or any box of its label group, held on an earlier printed bill.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mainwin {

// Types 124 to 131: a box of one of them that is empty gets the first item.
bool HasListItemsOfType(double storedType);

// The custom list of the format for a whole type 124-130, kept under its
// `CustomTypeKey` (its pieces in order, each text once; a value ending in
// ";" gives one empty item), "男" and "女" for 131, nothing for any other
// type or a list that cannot be read.
QStringList CustomItems(const QString& format, double storedType);

// The distinct earlier contents, sorted by their characters (letter case
// counts). A stored label prefix + "_" + number, number 1 or more, takes
// those of every box of any format whose label begins with prefix + "_";
// any other label those of the box alone. Nothing for a box not saved yet
// (an ID of 0 or less) or when the query fails.
QStringList EarlierContents(qint32 boxId, const QString& storedLabel);

// The list of the drop-down: the custom items, then the earlier contents
// that are not exactly one of them. customCount receives the number of
// leading custom items.
QStringList DropDownItems(const QString& format, qint32 boxId, double storedType, const QString& storedLabel,
                          int* customCount = nullptr);

// The combo's text after filling: kept, or for an empty kept text of a
// type 124-131 the first item (still empty when there are no custom items).
QString DropDownText(const QString& kept, double storedType, const QStringList& items, int customCount);

}  // namespace mainwin
