/*
 * Builds the shared return printout on the smaller sheet kSheet.
 */
#include "sales/toxfprint3.h"

using namespace Qt::StringLiterals;

Ttoxfprint3Form::Ttoxfprint3Form(const ReturnPrintValues& values) : ReturnPrintout(u"toxfprint3Form"_s, values, kSheet) {}
