// The program's entry.
#include "core/startup.h"
#include "makers.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/qtprogress.h"
#include "platform/ui/translation.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installQtChinese();
    // The side files live in the current directory: that is the data root, never the folder started from.
    // Where the root cannot be made, the start-up says so.
    const QString root = os::dataRoot();
    if (QDir().mkpath(root)) QDir::setCurrent(root);
    // Static, so that it outlives every object that may still show a box while the program ends.
    static ui::QtDialogs dialogs;
    ui::Dialogs::install(&dialogs);
    static ui::QtProgress progress;
    ui::Progress::install(&progress);
    db::Engine& engine = db::Engine::instance();
    engine.setConfigPath(os::engineConfigPath());
    // An unreadable alias list is not replaced by the alias set-up's: the program stops and says why.
    if (QString error; !engine.load(&error)) {
        ui::Dialogs::current().message(ui::kAppTitle, error, ui::BoxIcon::Critical);
        return 1;
    }
    registerAllLaunchers();
    startup::Program program(allStartupMakers());
    return program.run();
}
