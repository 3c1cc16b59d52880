#pragma once
// The open format as a document: the one place its state is kept. The main
// window and the boxes show it and observe its signals; the rooms that
// read or change the open format (automation, printing, history, batch,
// exchange) do it here, never through a widget.
#include <QObject>
#include <QString>

namespace document {

class OpenFormat : public QObject {
    Q_OBJECT

public:
    OpenFormat() = default;
    OpenFormat(const OpenFormat&) = delete;
    OpenFormat& operator=(const OpenFormat&) = delete;

    // The open format's name ("" when none is open); letter case counts.
    const QString& Name() const { return name_; }
    // Emits NameChanged when the name differs from the one held; true then.
    bool SetName(const QString& name);

signals:
    void NameChanged(const QString& name);

private:
    QString name_;
};

// The program's open document: one for the process, made on first use.
OpenFormat& Open();

}  // namespace document
