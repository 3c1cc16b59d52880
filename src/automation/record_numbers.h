#pragma once
// The automatic numbers of the records of a batch: every record printed
// (or drawn as a label) is a bill of its own, so each record whose
// automatic-number box the batch leaves alone takes a number of its own,
// in record order, as if each record were printed after the one before.
#include "automation/label_numbers.h"

#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace automation {

// The numbers of one box (data type 122) of format for a run of records.
class RecordNumbers {
public:
    RecordNumbers(QString format, qint32 id) : format_(std::move(format)), id_(id) {}

    // The number of the next record, whose box shows shown: shown itself
    // when no bill carries it yet and no earlier record of the run took
    // it (the first number the clerk sees, or one the record brought);
    // otherwise the first free successor of the number the record before
    // took, or for the first record of the run the box's next number
    // (NextAutoNumber). shown when the box has no number to count on.
    QString Take(const QString& shown);

    const QString& Format() const { return format_; }
    qint32 Id() const { return id_; }

    // The number the last record took; nullopt before the first.
    const std::optional<QString>& Last() const { return last_; }

private:
    QString format_;
    qint32 id_;
    std::optional<QString> last_;
    QSet<QString> given_;  // the numbers the records of the run took
};

// Every automatic-number box of the open format's canvas that the batch
// leaves alone, with its numbers for the records of one run.
class RecordNumbering {
public:
    // fedByBatch(index): whether the batch fills text box `TT`(index) from
    // a column of its own; such a box takes the record's cell, not a
    // number. Boxes not saved yet have no history to count on and are
    // left alone.
    explicit RecordNumbering(const std::function<bool(int index)>& fedByBatch);

    // Gives the record shown in the boxes its numbers: a box whose number
    // changes is left as the user leaves it (its conversion and links).
    void NumberShownRecord();

    // Takes the numbers of records records not shown, as though each had
    // been shown and numbered in turn: the labels of a later page count
    // on from those before them.
    void SkipRecords(qint64 records);

    // After the run: each box shows the number the next bill takes, or,
    // when no bill took the number it showed before the run, that number.
    void ShowNextNumbers();

    bool Empty() const { return boxes_.empty(); }

    // The numbers the records shown took (NumberShownRecord), in their
    // order; not those skipped.
    const std::vector<GivenNumber>& ShownNumbers() const { return shownNumbers_; }

private:
    struct NumberBox {
        int index;
        QString shown;  // what the box showed when the run began
        RecordNumbers numbers;
    };
    std::vector<NumberBox> boxes_;
    std::vector<GivenNumber> shownNumbers_;
};

}  // namespace automation
