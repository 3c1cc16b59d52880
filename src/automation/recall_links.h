#pragma once
// The recall step of `AutoCalc`: boxes filled with what they held in the
// newest earlier bill in which the left box's text stood, along the
// negative `RelationLink`s ("related content" links).
#include <QString>
#include <QtGlobal>

namespace automation {

struct LinkRun;

// `FillRelatedFromHistory`: from the row at position p, first along `RCtl`,
// then along `RCtl1`, every box the chain reaches takes its content from
// bill: with group 1 or more the row of the box's own table column in that
// line of the bill ("单价_2" takes what "单价_<group>" held), otherwise the
// row of the box itself. A text box takes the content as stored, without
// conversion, and the chain goes on from it, also when the bill has no row
// for it; a picture box shows the content and ends the chain.
void FillRelatedFromHistory(LinkRun& run, const QString& format, qint64 bill, int p, qint32 group);

// The recall step for the row at position p whose box holds text: the bill
// search and the fill. A box without any recall link, an empty text or no
// open format costs no query.
void RecallFromHistory(LinkRun& run, const QString& format, int p, const QString& text);

}  // namespace automation
