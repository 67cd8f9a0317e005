#pragma once
// `TWzdm_addform` ("商品名称  "): enters one new goods item without leaving the document being edited. Made
// at start-up and kept for the whole run; opened only by the "增加" button of the goods select dialog.
//
// showModal() returns QDialog::Accepted only when "存盘" stored the item; addedCode() then holds its code,
// which `userunit`.`code` holds too. A refused or failed save keeps the dialog open with the typed values.
#include "platform/ui/form.h"

#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TWzdm_addform : public ui::Form {
    Q_OBJECT

public:
    explicit TWzdm_addform(QWidget* parent = nullptr);

    // Whether the operator the log-in admitted may enter goods: "录入" on "wzdm" (the super user always).
    static bool entitled();

    // The code stored by the last show; empty when it stored nothing.
    const QString& addedCode() const { return added_; }

    void FormActivate();
    // Blanks every field to its blank value and unlocks it.
    void editfirst();
    void imefirst();
    void wzdmlBoxEnter();
    void wzdmlBoxChange(const QString& text);
    void okBitBtnClick();
    void cancelBitBtnClick();
    // The duplicate tests of a new item; false (told) when one failed.
    bool edittowzdm();
    // Appends the fields as a new `wzdm` row; false (told) when the engine refused it.
    bool edittowzdm1();

protected:
    void activation() override;

private:
    // A field and the `wzdm` column it is written to, with its blank value.
    struct Bound {
        QWidget* field;
        QString column;
        QString blank;
    };
    // A text as the column will hold it (cut to the column's width).
    QString stored(const QString& text, const QString& column) const;
    QString fieldText(const Bound& bound) const;
    // The field tests, each telling its own failure; true when all passed.
    bool fieldTests();
    // Whether a stored item has this name and this specification, compared exactly (an empty
    // specification matches a stored empty one).
    bool nameAndShapeTaken(const QString& name, const QString& shape);
    void setCounters(bool adding);

    QLineEdit* wzdmEdit;
    QLineEdit* wzmcEdit;
    QComboBox* wzdmlBox;
    QLineEdit* shapeEdit;
    QLineEdit* unitEdit;
    QLineEdit* txm_codeedit;
    QLineEdit* addressEdit;
    QLineEdit* priceEdit;
    QLineEdit* Alarm_point_hightEdit;
    QLineEdit* pz_codeEdit;
    QLineEdit* showEdit;
    QLineEdit* alarm_pointEdit;
    QLineEdit* trademarkEdit;
    QLineEdit* rate_showEdit;
    QLineEdit* rate_inEdit;
    QLineEdit* drugEdit;
    QLineEdit* informationEdit;
    QLineEdit* termEdit;
    QLineEdit* commentEdit;
    QLineEdit* productionEdit;
    QLineEdit* produce_phEdit;
    QLineEdit* rate_jgEdit;
    QLineEdit* shortEdit;
    QLabel* all_numLabel;
    QLabel* now_numLabel;
    QPushButton* okBitBtn;
    QPushButton* exitBitBtn;
    QPushButton* cancelBitBtn;

    std::vector<Bound> bound_;  // in tab order
    QString added_;
};

extern TWzdm_addform* Wzdm_addform;
