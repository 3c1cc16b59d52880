#pragma once
// Renaming a format in the database: everything stored under its name
// moves to the new name together, so that the format keeps its print
// history, remembered contents, column mappings and settings, and a later
// format of the old name starts with none of them.
#include <QString>
#include <functional>

namespace store {

// "<name>_列顺序": the key of a format's history column order.
QString ColumnOrderKey(const QString& format);

// True when newName belongs to a format other than oldName: table Fmt has
// rows of it, and it is not oldName in other letter case (which the store
// takes for the same format). Database failures pass to the caller.
bool FormatNameTaken(const QString& oldName, const QString& newName);

// One transaction: the rows of Fmt (boxes and `WholeFormatRow`), 历史, 默认,
// 映射 and 待存单据 (its bills waiting for their jobs) of oldName take
// newName, as do its 参数 keys "<oldName>=>…" and "<oldName>_列顺序", and the program state's last open format when it
// names oldName. Names compare as the store compares them (letter
// case ignored); a key prefix is compared as text, so "%" and "_" match
// only themselves. Keys of newName left behind by a format gone before
// make way, as a key has one row. lastStep (when set) runs last inside the
// transaction: its exception undoes all. False, with nothing changed, when
// the database refused any part or lastStep threw.
bool RenameFormatRows(const QString& oldName, const QString& newName,
                      const std::function<void()>& lastStep = {});

}  // namespace store
