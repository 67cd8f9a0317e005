#pragma once
// Keeps a second copy of the program from running: an exclusive lock on a file named after the program, in
// the user's runtime folder. The lock belongs to the open file, so the system drops it when the process ends
// in any way, a crash included; a stale file left behind locks nothing.
#include <QString>

namespace os {

inline constexpr char kSingleInstanceName[] = "Program Run Once Test";

// $XDG_RUNTIME_DIR, else the platform's runtime location, else the temporary folder.
QString runtimeFolder();

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& name = QString::fromLatin1(kSingleInstanceName),
                                const QString& folder = runtimeFolder());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object now holds the lock (also when it already did). False when another holder has it
    // (error() is then empty) or the lock file cannot be opened (error() says why).
    [[nodiscard]] bool tryAcquire();
    void release();
    bool isHeld() const { return fd_ >= 0; }
    QString path() const { return path_; }
    QString error() const { return error_; }

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

}  // namespace os
