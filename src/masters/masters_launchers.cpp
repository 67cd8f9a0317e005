/*
 * Ties each master data editor to a key, together with a factory that builds the dialog when it is
 * called. Registration hands over the factories only and constructs no form itself.
 */
#include "masters_launchers.h"

#include "core/launchers.h"
#include "masters/small_lists.h"
#include "masters/tdepartmentform.h"
#include "masters/tgfdmform.h"
#include "masters/tmycompanyform.h"
#include "masters/tnameform.h"
#include "masters/twzdmform.h"
#include "masters/twzdmlform.h"
#include "masters/txfdmform.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {
template <class F>
void registerEditor(const QString& key) {
    // The lambda captures nothing and gives the new dialog to its caller as a unique_ptr, so `F`
    // must derive from QDialog and take a parent widget.
    launchers::registerForm(key, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<F>(parent);
    });
}
}  // namespace

void registerMasterLaunchers() {
    launchers::registerForm(u"wzdml"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TwzdmlForm>(parent);
    });
    launchers::registerForm(u"wzdm"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TWzdmform>(parent);
    });
    launchers::registerForm(u"gfdm"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TgfdmForm>(parent);
    });
    launchers::registerForm(u"xfdm"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<TxfdmForm>(parent);
    });
    registerEditor<TNameForm>(u"name"_s);
    registerEditor<TdepartmentForm>(u"department"_s);
    // The warehouse editor is declared in tdepartmentform.h; the region, currency, payment, pick
    // list and unit editors come from small_lists.h.
    registerEditor<TckForm>(u"ck"_s);
    registerEditor<TmycompanyForm>(u"mycompany"_s);
    registerEditor<TregionForm>(u"region"_s);
    registerEditor<TrmbForm>(u"rmb"_s);
    registerEditor<TsfkForm>(u"sfk"_s);
    registerEditor<TbaseForm>(u"base"_s);
    registerEditor<TunitsForm>(u"units"_s);
}
