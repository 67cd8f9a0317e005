#pragma once
// The program's start: the alias set-up, the long-lived forms in their fixed order, the single-instance
// refusal, the message loop, and the end when the log-in form closes.
#include "platform/os/single_instance.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace startup {

// Makes one long-lived form (and sets its global instance name). The entry knows every subsystem and
// gives the makers of the forms that live outside the core, in start-up order by slot.
using Maker = std::function<QWidget*(QWidget* owner)>;

struct Makers {
    Maker gfdm_addForm, gfdmselForm, Wzdm_addform, xfdmselForm, wzdmselForm3, xfdm_addForm;
    Maker kc_alarmForm, kc_moneyForm, kc_mxForm, kc_nameForm, xfdm_mxprintForm;
};

// What the operator is told when `folder`, where the database belongs, holds none.
QString missingDatabaseMessage(const QString& folder);

// Finishes or undoes the folder swaps that a kill interrupted during a copy of the database folder `database`:
// at the folder itself, its rolling copies ("1", "2"), the copies under the backup root and `others`. A
// missing or broken folder gets a whole copy from beside it back, and the operator is told; leftovers beside
// a whole folder go.
void finishInterruptedSwaps(const QString& database, const QStringList& others = {});

class Program {
public:
    explicit Program(Makers makers);
    ~Program();

    // Steps up to the single-instance test. False when the program must end now (a second copy, a lock file
    // that cannot be opened or locked, a data root that cannot be made, no database); the operator has been
    // told why.
    [[nodiscard]] bool start();
    // After start(): the log-in form shown as the program's main window, which ends the message loop as it
    // closes.
    void showLogIn();
    // start(), showLogIn(), then the message loop until the log-in form closes; the process's exit code.
    int run();

    // The long-lived objects in the order they were made (object names), for checks.
    QStringList madeInOrder() const;

private:
    Makers makers_;
    std::vector<std::unique_ptr<QObject>> objects_;  // freed in reverse order of making
    os::SingleInstanceLock lock_;
    void make(QObject* object);
};

}  // namespace startup
