#pragma once
// `JumpToNextPage`: the step after printing a page of a multi-page format
// (`PageFormatGroup`) while "多页自动跳转" is ticked: the next higher page
// opens, and after the last page the first one, so that the user prints
// the whole set in order.
#include <QString>
#include <QStringList>

#include <functional>

namespace automation {

// Where printing a page leads. The pages are `GetPageFormats`' list: the
// printed format first, then the other pages of its group.
struct NextPage {
    // The format to open; empty when it would be the printed one.
    QString open;
    // `JumpToNextPage`'s result: false only when open is a later page.
    bool noLaterPage = true;
};

// Page numbers are compared as numbers (page 10 follows page 9); among
// equal numbers the first in list order wins. The first page is searched
// below 9999999, as page numbers are expected to stay under it: in a
// group whose pages all lie at or above it the printed page counts as
// the first, and no page opens after the last. Pages without a number
// count as 0.
NextPage ChooseNextPage(const QStringList& pages);

// Opens a format by name: the main window's `OpenFmt`(name, not forced),
// which does nothing for the format already open.
using OpenFormatFn = std::function<void(const QString& name)>;

// `JumpToNextPage`(format): with autoJump (`mPagesAutoJump` ticked) and
// other pages in the group, opens the next page (result false) or, after
// the last page, the first one (result true). Otherwise opens nothing and
// returns true. A database failure reaches the caller as DbError.
bool JumpToNextPage(const QString& format, bool autoJump, const OpenFormatFn& open);

}  // namespace automation
