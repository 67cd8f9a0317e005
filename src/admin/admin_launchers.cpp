/*
 * Hands the launchers one factory per admin dialog under a string key, so registering builds no
 * dialog itself.
 */
#include "admin/admin_launchers.h"

#include "admin/tchg_passw_allform.h"
#include "admin/tchg_passwform.h"
#include "admin/tdelete_codeform.h"
#include "admin/tdelete_recordform.h"
#include "admin/tempower1form.h"
#include "admin/tempowersform.h"
#include "admin/tbackupform.h"
#include "admin/tclear_db_allform.h"
#include "admin/tcombime_databaseform.h"
#include "admin/tdatabase_checkform.h"
#include "core/launchers.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Each F must derive from QDialog and be constructible from a parent pointer.
template <class F>
void form(const QString& key) {
    // The explicit return type turns the unique_ptr of F into one of QDialog; without it the
    // lambda would return a different pointer type for each form.
    launchers::registerForm(key, [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<F>(parent); });
}
}  // namespace

void registerAdminLaunchers() {
    form<Tchg_passwForm>(u"chg_passw"_s);
    form<Tchg_passw_allForm>(u"chg_passw_all"_s);
    form<TEmpowersForm>(u"empowers"_s);
    form<Tempower1Form>(u"empower1"_s);
    form<Tdelete_codeForm>(u"delete_code"_s);
    form<Tdelete_recordForm>(u"delete_record"_s);
    form<TbackupForm>(u"backup"_s);
    form<TrestoreForm>(u"restore"_s);
    form<Tclear_db_allForm>(u"clear_db_all"_s);
    form<Tdatabase_checkForm>(u"database_check"_s);
    form<Tcombime_databaseForm>(u"combime_database"_s);
}
