#include "admin/maintenance.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/engine.h"
#include "platform/os/folders.h"

using namespace Qt::StringLiterals;

namespace maintenance {

QString databaseFolder() {
    const QString alias = db::Engine::instance().aliasPath(u"vaxol"_s);
    return alias.trimmed().isEmpty() ? QString() : os::resolvedPath(alias);
}

void closeDatabase() {
    if (grobalsForm) (void)grobalsForm->close_db_all();  // always succeeds; the engine closes every table
    else db::Engine::instance().closeAll();
}

void reopenDataModule() {
    // A table that cannot be opened has been reported to the operator by the data module itself.
    if (dm1) (void)dm1->DataModuleopen();
}

}  // namespace maintenance
