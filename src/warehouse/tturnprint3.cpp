/*
 * Passes Toutprint3Form's layout to make, so a change there alters this page too.
 */
#include "warehouse/tturnprint3.h"

using namespace Qt::StringLiterals;

Tturnprint3Form::Tturnprint3Form(const IssuePrintValues& values) {
    make(u"turnprint3Form"_s, values, Toutprint3Form::layout);
}
