#pragma once
// `TgfdmForm` ("供应商资料"): the supplier master on the full-page master record editor. What belongs to
// suppliers: a new supplier's code ("C" and five digits) is proposed at once, the region box lists the
// regions, a supplier on an inbound note is not deleted, and export and "查找" need the entry right. The
// customer editor is this editor on another descriptor.
#include "frames/master_editor.h"

#include <QString>

class TgfdmForm : public frames::MasterEditor {
    Q_OBJECT

public:
    explicit TgfdmForm(QWidget* parent = nullptr);

    // The editor's data: the 20 fields in tab order, save and duplicate tests, usage test, supplier file.
    static frames::MasterDescriptor descriptor();
    // The page of fields in tab order.
    static std::vector<frames::MasterField> pageFields();
    // The supplier file of 20 columns; its key title is "供应商名称".
    static frames::csv::Format fileFormat();

    static inline const QString kCodeEdit = QStringLiteral("codeEdit");
    static inline const QString kRegionBox = QStringLiteral("regionBox");

    // The pattern's operations under this editor's names.
    void gfdmtoedit() { recordtoedit(); }
    bool edittogfdm1() { return edittorecord1(); }
    void regionBoxEnter();

protected:
    // For a partner master of the same kind (customers).
    TgfdmForm(frames::MasterDescriptor descriptor, QWidget* parent);

    // The next free code of the master ("C00001" on an empty one).
    void proposeKey(const QString& keyShownBefore) override;
    std::unique_ptr<ui::Form> makeFinder() override;
};
