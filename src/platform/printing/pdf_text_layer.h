#pragma once
// A PDF's text layer as the bill was typed. Qt's PDF engine names each
// glyph of an embedded font by the lowest code point the font draws with
// it, so where a CJK font draws a radical and an ideograph alike (角 月 日
// 一 十 ...) the text layer holds the radical: a search of an archived
// bill for "12月" finds nothing, and a copied amount is not the amount.
// Bills type ideographs, never radicals.
#include <QString>

namespace platform {

// Rewrites, in the PDF at path, each embedded font's ToUnicode map so
// that a glyph a unified ideograph shares with a radical or another CJK
// sign is named by the ideograph (IdeographTwinsOf). A file with no such
// glyph stays untouched. The file is written again in place, so that a
// hold on it stays. False with the reason when it cannot be read or
// written; after a failed write the file is not whole.
bool IdeographsInPdfText(const QString& path, QString* reason);

}  // namespace platform
