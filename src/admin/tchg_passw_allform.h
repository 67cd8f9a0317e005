#pragma once
// `Tchg_passw_allForm` ("设置所有用户密码"): the super user sets staff passwords in one grid. The typed
// passwords live in the grid's model in memory only, shown masked, until "确定" stores their salted hashes;
// no clear password is ever written to a table.
#include "platform/ui/form.h"

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

class QPushButton;
class QTableView;

// The staff list with a password cell per person, in memory.
class StaffPasswordModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Row {
        QString code;
        QString name;
        QString typed;  // what the super user typed; empty: the stored password stays
    };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    void clearTyped();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::vector<Row> rows_;
};

class Tchg_passw_allForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tchg_passw_allForm(QWidget* parent = nullptr);
    ~Tchg_passw_allForm() override;

    void FormActivate();
    // Lists every staff member, in table order, with an empty password cell.
    void nametotempall();
    void okBitBtnClick();
    // Stores the hash of each typed password in the staff row of that code, all in one transaction, then
    // forgets the typed texts; after a failure nothing is stored and the typed texts stay.
    void nametemptoname();

    StaffPasswordModel& model() { return *model_; }

protected:
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    QTableView* DBGrid1;
    QPushButton* okBitBtn;
    QPushButton* quitBitBtn;
    std::unique_ptr<StaffPasswordModel> model_;
};
