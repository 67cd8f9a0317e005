#include "masters_launchers.h"

#include "core/launchers.h"
#include "masters/tgfdmform.h"
#include "masters/twzdmform.h"
#include "masters/twzdmlform.h"
#include "masters/txfdmform.h"

#include <memory>

using namespace Qt::StringLiterals;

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
}
