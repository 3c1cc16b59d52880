#pragma once
// Which job of CUPS a bill printed on. A job number names a job only on
// the daemon that gave it, and only until that daemon numbers from 1
// again: the store moved to another machine or user, or a CUPS that lost
// its job files, has jobs of the same numbers that are strangers. A job
// is known as the program's own by its queue, its number and what the
// program gave CUPS when it printed: a name no other job has, and the
// time CUPS says it took the job.
#include <QString>
#include <QtGlobal>

namespace platform {

struct CupsJobIdentity {
    QString queue;
    int id = 0;          // the number CUPS gave the job; 0 for none
    QString name;        // job-name the program gave it; empty when not known
    qint64 created = 0;  // time-at-creation CUPS gave it; 0 when not known
};

bool operator==(const CupsJobIdentity& a, const CupsJobIdentity& b);

// IPP names (job-name) are at most 255 bytes: a longer one read from
// elsewhere is none the program gave.
inline constexpr int kMaxCupsJobNameBytes = 255;

// The name every job of a version that gave no job a name of its own
// carried: the program's name.
extern const QString kUnnamedJobsName;

// A name for a new job that no other job has: the program's name and 64
// random bits.
QString NewCupsJobName();

// What CUPS says of the job of a number: the queue's URI (job-printer-uri),
// the job's name and creation time. A name CUPS keeps from another user
// (JobPrivateValues) comes back empty.
struct CupsJobFacts {
    QString printerUri;
    QString name;
    qint64 created = 0;
};

// Whether the job CUPS describes is the one held: on its queue (the last
// part of job-printer-uri, letter case aside, as CUPS compares queue
// names), with its name and creation time where they are known.
bool IsCupsJob(const CupsJobIdentity& held, const CupsJobFacts& facts);

}  // namespace platform
