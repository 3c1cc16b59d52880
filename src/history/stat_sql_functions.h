#pragma once
// The statistics' readers (stat_readers.h) as SQL functions on the
// connection to DATA.mdb, so that one query reads, joins and groups the
// bills without carrying a row into the program:
//
//   stat_full_date(Con)            'YYYY-MM-DD' or NULL
//   stat_date_part(Con)            whole number
//   stat_serial_date(y, m, d)      'YYYY-MM-DD' or NULL (NULL parts are 0)
//   stat_amount(Con, type, sign)   real
//
// Registered on every connection the store opens from the first call on.
namespace history {

void EnsureStatFunctions();

// The full-date texts read so far are kept while a statement runs; a run
// starts afresh (a text without a year reads in the year of the run) and
// lets go of the last run's.
void ForgetReadDates();

}  // namespace history
