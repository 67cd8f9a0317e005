#pragma once
// The ground of the margin report tests: the sales tests' small firm, with helpers that store inbound lines
// (priced with tax and discount as the inbound note stores them), sales documents with their lines and sales
// return lines, straight into the tables the reports read.
#include "../sales/sales_fixture.h"
#include "report_rows.h"

#include <vector>

namespace margin_test {

using namespace Qt::StringLiterals;

struct Line {
    QString goods;
    double num, price, rate;
};

template <class Form>
class MarginTest : public sales_test::SalesFormTest<Form> {
protected:
    // An inbound line: wz_money with tax, all_money after the discount as well.
    void received(const QString& day, const QString& goods, double num, double price, double tax, double rate) {
        const double withTax = num * price * (1 + tax / 100);
        this->sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, tax_rate, rate, wz_money, all_money, store) "
                  "values('IN', :d, :g, :n, :p, :t, :r, :w, :a, :s)",
                  {{"d", day}, {"g", goods}, {"n", num}, {"p", price}, {"t", tax}, {"r", rate}, {"w", withTax},
                   {"a", withTax * rate / 100}, {"s", sales_test::kStore}});
    }
    // A sales document of `customer` (none: empty) and salesperson, its lines valued after their discount.
    void sold(const QString& code, const QString& day, const QString& customer, const QString& salesperson,
              const QString& type, const std::vector<Line>& lines) {
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        this->sql("insert into show_name(code, date1, xfdm, name1, type1, store) values(:c, :d, :x, :n, :t, :s)",
                  {{"c", code}, {"d", day}, {"x", orNull(customer)}, {"n", orNull(salesperson)}, {"t", type},
                   {"s", sales_test::kStore}});
        for (const Line& l : lines)
            this->sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
                      "values(:c, :d, :g, :n, :p, :r, :m, :s, :t)",
                      {{"c", code}, {"d", day}, {"g", l.goods}, {"n", l.num}, {"p", l.price}, {"r", l.rate},
                       {"m", l.num * l.price * l.rate / 100}, {"s", sales_test::kStore}, {"t", type}});
    }
    void returned(const QString& day, const QString& goods, double num, double refund) {
        this->sql("insert into toxf_all(code, date1, wz_code, wz_num, wz_money, all_money, store) "
                  "values('toxf2403260001', :d, :g, :n, :m, :m, :s)",
                  {{"d", day}, {"g", goods}, {"n", num}, {"m", refund}, {"s", sales_test::kStore}});
    }
    QStringList figures(const QString& statement) { return figureRows(this->database(), statement); }
};

}  // namespace margin_test
