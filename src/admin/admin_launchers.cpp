#include "admin/admin_launchers.h"

#include "admin/tbackupform.h"
#include "admin/tclear_db_allform.h"
#include "admin/tcombime_databaseform.h"
#include "admin/tdatabase_checkform.h"
#include "core/launchers.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {
template <class F>
void registerFormOf(const QString& key) {
    launchers::registerForm(key, [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<F>(parent); });
}
}  // namespace

void registerAdminLaunchers() {
    registerFormOf<TbackupForm>(u"backup"_s);
    registerFormOf<TrestoreForm>(u"restore"_s);
    registerFormOf<Tclear_db_allForm>(u"clear_db_all"_s);
    registerFormOf<Tdatabase_checkForm>(u"database_check"_s);
    registerFormOf<Tcombime_databaseForm>(u"combime_database"_s);
}
