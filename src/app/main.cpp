// The program's entry.
#include "core/startup.h"
#include "makers.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    db::Engine& engine = db::Engine::instance();
    engine.setConfigPath(os::engineConfigPath());
    engine.load();
    registerAllLaunchers();
    startup::Program program(allStartupMakers());
    return program.run();
}
