#pragma once
// While an export, import, download or catalogue refresh waits (for the
// user, a retry pause or the network) the windows keep running, so the
// user could start another such command on top of it. Each of them holds
// an ExchangeBusy for its whole run; a second one started meanwhile is
// refused with kExchangeBusy.
#include <QString>

namespace exchange {

inline const QString kExchangeBusy = QStringLiteral("上一个格式导入、导出或下载尚未完成，请稍候再试！");

class ExchangeBusy {
public:
    // Takes the one slot; Acquired() is false (and the user was told)
    // when another command holds it.
    ExchangeBusy();
    ~ExchangeBusy();
    ExchangeBusy(const ExchangeBusy&) = delete;
    ExchangeBusy& operator=(const ExchangeBusy&) = delete;
    bool Acquired() const { return acquired_; }

private:
    bool acquired_ = false;
};

// True while any holder runs.
bool ExchangeRunning();

}  // namespace exchange
