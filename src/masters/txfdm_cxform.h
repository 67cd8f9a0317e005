#pragma once
// `Txfdm_cxForm` ("客户资料"): the supplier finder on the customer master, with the member card and the
// member discount held to the customer editor's rules: a card no other customer holds, a discount from 0
// to 100.
#include "masters/tgfdm_cxform.h"

class Txfdm_cxForm : public Tgfdm_cxForm {
    Q_OBJECT

public:
    explicit Txfdm_cxForm(QWidget* parent = nullptr);

    static frames::FinderDescriptor descriptor();

    void xfdmquerytoedit() { querytoedit(); }
    bool edittoxfdm1() { return edittorecord1(); }
};
