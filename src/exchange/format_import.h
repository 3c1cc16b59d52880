#pragma once
// `ImportFormatFile`: a format file read back into the store under a name
// that is new here. Everything the file brings (rows with new identities,
// links moved to them, custom contents, the format's place in the stored
// tree) is written in one transaction; only then the tree on screen and
// the background picture. A file that is not whole, not ours, too big or
// in another code page is refused with a message naming the file and the
// line, and nothing at all changes.
#include <QString>

namespace exchange {

// How an import ended. message is what the user was told ("" when the
// user cancelled, or for success before the "open now?" question).
struct ImportOutcome {
    bool imported = false;
    QString name;     // the name the format was stored under
    QString message;  // the refusal shown, when there was one
};

// `ImportFormatFile`(path): an empty path lets the user choose the file.
// Asks for another name while the name is taken, refused or too long for
// its picture file (Cancel ends the import, nothing changed). On success
// asks "格式“<name>”导入成功,立即调用此格式？" unless askToOpen is false
// (the catalogue asks its own question). A second import or export
// started while one waits is refused.
ImportOutcome ImportFormatFile(const QString& path, bool askToOpen = true);

// A format downloaded from the catalogue: the name it is offered under
// and the server it came from; why its picture did not come with it, when
// it was offered with one that did not arrive whole ("" otherwise).
struct DownloadedFormat {
    QString name;
    QString server;
    QString pictureFailure;
};

// `ImportFormatFile` of a downloaded file, which lies under a name of its
// own in `Temp`: the format takes the offered name, and every message
// names the format and its server, never the file the user did not choose.
// A picture that did not arrive is told with the question that ends the
// import.
ImportOutcome ImportDownloadedFormat(const QString& path, const DownloadedFormat& origin);

// The label the import's messages give a downloaded format.
QString DownloadedFormatLabel(const DownloadedFormat& origin);

}  // namespace exchange
