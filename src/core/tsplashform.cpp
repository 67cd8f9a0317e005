/*
 * Holds one process-wide window style flag and prepares the two database aliases. Making the form
 * raises the flag; applyToolWindowStyle changes forms passed to it after that and leaves earlier
 * ones as they were. set_vaxol is independent of the flag: it makes the data root, adds the
 * aliases and saves the engine configuration.
 */
#include "tsplashform.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"

#include <QDir>

TSplashForm* SplashForm = nullptr;

namespace {
bool toolStyle = false;
}

bool toolWindowStyle() { return toolStyle; }

void applyToolWindowStyle(QWidget* form) {
    // A tool window gets no taskbar button; the flag replaces the window kind as a whole.
    if (toolStyle && form) form->setWindowFlags((form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

TSplashForm::TSplashForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("装入文件"));
    setWindowFlags(Qt::FramelessWindowHint);
    FormCreate();
}

void TSplashForm::FormCreate() { toolStyle = true; }

bool TSplashForm::set_vaxol(QString* error) {
    const QString root = os::dataRoot();
    if (!QDir().mkpath(root)) {
        if (error) *error = QStringLiteral("cannot create %1").arg(root);
        return false;
    }
    db::Engine& engine = db::Engine::instance();
    const QStringList known = engine.aliasNames();
    auto listed = [&](const QString& alias) { return known.contains(alias, Qt::CaseInsensitive); };
    const QString folder = os::defaultDatabaseFolder();
    const bool marker = db::isDatabaseFolder(folder);
    for (const QString& alias : {QStringLiteral("vaxol"), QStringLiteral("vaxol_temp")}) {
        // The comparison ignores case: with "VAXOL" already listed and the marker present, just
        // "vaxol_temp" is added.
        if (listed(alias) || !marker) continue;
        if (!engine.addAlias(alias, QStringLiteral("SQLITE"), folder)) {
            if (error) *error = QStringLiteral("cannot add the alias %1").arg(alias);
            return false;
        }
    }
    // Reached even when no alias was added.
    return engine.save(error);
}
