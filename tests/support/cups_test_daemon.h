#pragma once
// A CUPS daemon of the test's own: cupsd in the foreground with its own
// configuration, spool and state folders and a Unix socket in the test's
// temporary folder, CUPS_SERVER pointing every client (libcups, Qt's
// printer list, lpadmin) at it. Never the machine's daemon. Stopped by
// its own process id when the object goes.
//
// Queues write each job to a file (OutputFile) through a filter that
// passes the job's PDF on untouched, under a PPD that names the queue's
// papers and printable area, so a test judges exactly what the queue
// was handed; or, like a real printer's, through cups-filters' chain to
// PostScript or raster (CupsTestOutput); or a printer that speaks about
// each job and never finishes it.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace testsupport {

// A queue's paper: its PPD name, size and unprintable margins, in points.
struct CupsTestPaper {
    QString name = QStringLiteral("A4");
    double width = 595.28;
    double height = 841.89;
    double marginTop = 0.0;
    double marginBottom = 0.0;
    double marginLeft = 0.0;
    double marginRight = 0.0;
};

// What a queue writes into its output file: the job's PDF as it came, or
// what a real driver makes of it through cups-filters' own chain (pdftopdf
// then pdftops, or pdftoraster to 600 dpi PWG raster), each chain turning
// and placing the page its own way.
// Words: the queue's printer says the words SetPrinterWords gave it about
// each job (a filter's "INFO:" message) and holds the job until it is
// cancelled, or fails it (FailJobsAfterWords).
enum class CupsTestOutput { Pdf, PostScript, PwgRaster, Words };

class CupsTestDaemon {
public:
    CupsTestDaemon();
    ~CupsTestDaemon();
    CupsTestDaemon(const CupsTestDaemon&) = delete;
    CupsTestDaemon& operator=(const CupsTestDaemon&) = delete;

    // Starts the daemon and waits until it answers. False, with the reason
    // in *why, where cupsd cannot start here (not installed, refused).
    bool Start(QString* why);

    // The daemon ends (its jobs and queues kept in its files), as one
    // restarting; Launch starts it again on the same files and waits until
    // it answers.
    bool Halt();
    bool Launch(QString* why);
    // Points every client at this daemon again (Start and Launch do):
    // for a test with two daemons, one standing for another machine's.
    void MakeCurrent() const;

    // A queue taking jobs on papers (the first the default), each with
    // its margins; false with lpadmin's words in *error.
    bool AddQueue(const QString& name, const std::vector<CupsTestPaper>& papers, QString* error,
                  CupsTestOutput driver = CupsTestOutput::Pdf);
    // cupsreject / cupsdisable on the queue.
    bool Reject(const QString& name);
    bool Stop(const QString& name);

    // Points the queue at another device (a file target in a missing
    // folder: CUPS takes the job, then stops it).
    bool SetDeviceUri(const QString& name, const QString& uri);
    // Every job the queue takes from now on is held until released: a
    // printer that is slow to come to it.
    bool HoldNewJobs(const QString& name);
    bool Release(int jobId);
    // cupsenable: a stopped queue goes on.
    bool Resume(const QString& name);
    // lpadmin -x: the queue is gone.
    bool Remove(const QString& name);
    // What the printer of a Words queue says about its next jobs.
    bool SetPrinterWords(const QString& name, const QString& words);
    // The printer of a Words queue fails each job once it has spoken (its
    // filter ends in error), rather than holding it.
    bool FailJobsAfterWords(const QString& name);
    // The job's IPP job-state (3 pending ... 9 completed), 0 for none.
    int JobState(int jobId) const;

    // The file the queue writes its jobs into (the last job's PDF).
    QString OutputFile(const QString& name) const;
    // Jobs the daemon has completed on the queue ("<queue>-<id>"); a
    // job stopped, canceled or aborted is not among them.
    QStringList CompletedJobs(const QString& name) const;
    // The daemon runs a job's filter after the submission has returned:
    // waits until `count` jobs on the queue are completed (its output file
    // is then whole), or until nothing on the queue moves any more (every
    // job ended in any state, or the queue stopped or gone), and gives the
    // completed ones.
    QStringList WaitForCompletedJobs(const QString& name, int count) const;
    QString Folder() const { return dir_; }

private:
    bool WriteConfig(QString* why);
    bool Run(const QString& program, const QStringList& args, QString* output = nullptr) const;
    QString WritePpd(const QString& name, const std::vector<CupsTestPaper>& papers,
                     CupsTestOutput output) const;

    QString dir_;
    std::unique_ptr<QProcess> cupsd_;
};

}  // namespace testsupport
