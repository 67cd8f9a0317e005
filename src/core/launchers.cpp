/*
 * Turns a launcher name, the identifier behind a menu item, toolbar button or page button, into a
 * modal form, once the operator's right to open it has been tested. Two hand-written lists,
 * commands and sections, are joined by build() into one constant Table, where the launcher string
 * ties each entry to its command. run() takes the command's rule, asks grobalsForm about rights
 * where the rule needs it, and hands over to showForm(), which looks up a factory in the registry
 * by form key. The registry is shared, changeable state: a form has to be registered before its
 * command runs, otherwise the outcome is NoForm.
 */
#include "launchers.h"

#include "core/grobals/tgrobals.h"
#include "tabout_ckbox.h"
#include "texplainbox.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/ui/dialogs.h"

#include <QHash>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace launchers {
namespace {

const QString kRefused = u"对不起,你无权使用"_s;
// Used for the launcher empowers1 alone. The other refusable commands, empowers2 among them, get
// kRefused; build() makes the choice.
const QString kRefusedGrant = u"你无权修改授权权限"_s;

// ---- The commands ----

struct CommandRow {
    // The name by which entries and run() find this row. It must be unique, because
    // Table::command() answers the first match, and plain ASCII, because build() reads it as
    // Latin-1.
    const char* launcher;
    const char* key;  // "" for the commands without a rights key
    // run() decides by this field and never by an entry's gate. With Rule::Key the key must not be
    // empty, or holdsRight() admits the super user only.
    Rule rule;
    // Copied into the Command as text. It takes no part in making the form, which showForm() finds
    // by form key.
    const char* formClass;
    // The form's caption, independent of what an entry shows: mycompany1 has 公司信息 here but 本单位资料
    // in the menu.
    QString formCaption;
    const char* formKey = "";  // only where there is no key
};

// K makes run() ask holdsRight() for the row's key, SU makes it compare the operator with
// kSuperUserName, and OPEN goes to the form with no test at all.
constexpr Rule K = Rule::Key;
constexpr Rule SU = Rule::SuperUser;
constexpr Rule OPEN = Rule::Open;

// Rows may share a key and thereby a form: name11 and name2 both need the right "name" and open
// the form registered under "name". Row order has no effect as long as launchers are unique, since
// look-ups go by launcher.
QList<CommandRow> commandRows() {
    return {
        {"units1", "units", K, "TunitsForm", u"计量单位"_s},
        {"mycompany1", "mycompany", K, "TmycompanyForm", u"公司信息"_s},
        {"department1", "department", K, "TdepartmentForm", u"部门资料"_s},
        {"region1", "region", K, "TregionForm", u"地区"_s},
        {"ck1", "ck", K, "TckForm", u"仓库资料"_s},
        {"wzdml1", "wzdml", K, "TwzdmlForm", u"商品类别"_s},
        {"wzdm1", "wzdm", K, "TWzdmform", u"商品名称"_s},
        {"gfdm1", "gfdm", K, "TgfdmForm", u"供应商资料"_s},
        {"xfdm1", "xfdm", K, "TxfdmForm", u"客户资料"_s},
        {"name11", "name", K, "TNameForm", u"员工资料"_s},
        {"name2", "name", K, "TNameForm", u"员工资料"_s},
        {"sfk1", "sfk", K, "TsfkForm", u"收付款方式"_s},
        {"rmb1", "rmb", K, "TrmbForm", u"币种汇率"_s},
        {"base1", "base", K, "TbaseForm", u"选择项目"_s},
        {"in1", "in", K, "TinForm", u"进仓单"_s},
        {"in_cx1", "in_cx", K, "Tin_cxForm", u"进仓单据查询"_s},
        {"bad1", "bad", K, "TbadForm", u"报废单"_s},
        {"bad_cx1", "bad_cx", K, "Tbad_cxForm", u"报废单据查询"_s},
        {"out1", "out", K, "Toutform", u"领料单"_s},
        {"out_cx1", "out_cx", K, "Tout_cxForm", u"领料单据查询"_s},
        {"chg1", "chg", K, "Tchgform", u"转仓单"_s},
        {"chg_cx1", "chg_cx", K, "Tchg_cxForm", u"转仓单据查询"_s},
        {"togf1", "togf", K, "TtogfForm", u"进货退货退款单"_s},
        {"togf_cx1", "togf_cx", K, "Ttogf_cxForm", u"进货退款单据查询"_s},
        {"turn1", "turn", K, "TturnForm", u"退料单"_s},
        {"turn_cx1", "turn_cx", K, "Tturn_cxForm", u"退料单据查询"_s},
        {"loan1", "loan", K, "TloanForm", u"借出/借入"_s},
        {"loan_cx1", "loan_cx", K, "Tloan_cxForm", u"借出/归还单据查询"_s},
        {"buy11", "buy1", K, "Tbuy1Form", u"进货采购单"_s},
        {"buy1_cx1", "buy1_cx", K, "Tbuy1_cxForm", u"采购订单单据查询"_s},
        {"gfdm_price1", "gfdm_price", K, "Tgfdm_priceForm", u"进货单价查询"_s},
        {"buy1_lsz1", "buy1_lsz", K, "Tbuy1_lszForm", u"进货订单流水账"_s},
        {"reshow1", "reshow", K, "TreshowForm", u"销售订单"_s},
        {"reshow_cx1", "reshow_cx", K, "Treshow_cxForm", u"销售订单单据查询"_s},
        {"show1", "show", K, "TshowForm", u"销售单"_s},
        {"show_cx1", "show_cx", K, "Tshow_cxForm", u"销售单据查询"_s},
        {"toxf1", "toxf", K, "TtoxfForm", u"销售退货退款单"_s},
        {"toxf_cx1", "toxf_cx", K, "Ttoxf_cxForm", u"销售退款单据查询"_s},
        {"show_lsz1", "show_lsz", K, "Tshow_lszForm", u"销售流水账"_s},
        {"xfdm_price1", "xfdm_price", K, "Txfdm_priceForm", u"销售单价查询"_s},
        {"reshow_lsz1", "reshow_lsz", K, "Treshow_lszForm", u"销售订单流水账"_s},
        {"check1", "check", K, "TcheckForm", u"仓库盘点单"_s},
        {"check_cx1", "check_cx", K, "Tcheck_cxForm", u"盘点单据查询"_s},
        {"kc_mx1", "kc_mx", K, "Tkc_mxForm", u"库存明细表"_s},
        {"kc_name1", "kc_name", K, "Tkc_nameForm", u"库存数量表"_s},
        {"kc_money1", "kc_money", K, "Tkc_moneyForm", u"库存金额表"_s},
        {"kc_alarm1", "kc_alarm", K, "Tkc_alarmForm", u"库存告警表"_s},
        {"tj_show_year1", "tj_show_year", K, "Ttj_show_yearForm", u"销售按年统计"_s},
        {"tj_show_month1", "tj_show_month", K, "Ttj_show_monthForm", u"销售按月统计"_s},
        {"tj_show_day1", "tj_show_day", K, "Ttj_show_dayForm", u"销售按日统计"_s},
        {"tj_in_year1", "tj_in_year", K, "Ttj_in_yearForm", u"进仓年统计"_s},
        {"tj_in_month1", "tj_in_month", K, "Ttj_in_monthForm", u"进仓月统计"_s},
        {"tj_in_day1", "tj_in_day", K, "Ttj_in_dayForm", u"进仓日统计"_s},
        {"gfdm_mx1", "gfdm_mx", K, "Tgfdm_mxForm", u"购货明细汇总表"_s},
        {"xfdm_mx1", "xfdm_mx", K, "Txfdm_mxForm", u"客户销售明细表"_s},
        {"zj2_in1", "zj2_in", K, "Tzj2_inForm", u"其他收入情况"_s},
        {"zj2_in_cx1", "zj2_in_cx", K, "Tzj2_in_cxForm", u"其它收入情况查询"_s},
        {"zj2_out1", "zj2_out", K, "Tzj2_outForm", u"其他支出情况"_s},
        {"zj2_out_cx1", "zj2_out_cx", K, "Tzj2_out_cxForm", u"其它支出情况查询"_s},
        {"clear_db_all1", "", SU, "Tclear_db_allForm", u"清空数据库"_s, "clear_db_all"},
        {"chg_passw_all1", "", SU, "Tchg_passw_allForm", u"设置所有用户密码"_s, "chg_passw_all"},
        {"chg_passw1", "", OPEN, "Tchg_passwForm", u"修改口令"_s, "chg_passw"},
        {"empowers1", "", SU, "TEmpowersForm", u"授权"_s, "empowers"},
        {"empowers2", "", SU, "Tempower1Form", u"操作员及授权维护"_s, "empower1"},
        {"delete_code1", "", SU, "Tdelete_codeForm", u"系统维护工具"_s, "delete_code"},
        // Its form admits the super user only, whatever the key says.
        {"delete_mx1", "delete_record", K, "Tdelete_recordForm", u"删除单据日志"_s},
        // The rights editor offers no box for this key, so in effect only the super user passes.
        {"database_check1", "database_check", K, "Tdatabase_checkForm", u"数据校验及升级"_s},
        {"backup1", "backup", K, "TbackupForm", u"数据备份"_s},
        {"kc_name_all1", "kc_name_all", K, "Tkc_name_allForm", u"库存校验"_s},
        {"initialmenuClick", "", OPEN, "TexplainBox", u"初始化"_s, "explain"},
        {"aboutmenuClick", "", OPEN, "TAbout_ckBox", u"关于"_s, "about_ck"},
        {"in_fk1", "in_fk", K, "Tin_fkForm", u"进仓付款"_s},
        {"show_sk1", "show_sk", K, "Tshow_skForm", u"销售收款"_s},
        {"margin_xf11", "margin_xf1", K, "Tmargin_xf1Form", u"客户请款明细表"_s},
        {"margin_xf21", "margin_xf2", K, "Tmargin_xf2Form", u"毛利分析表"_s},
        {"restore1", "restore", K, "TrestoreForm", u"数据恢复"_s},
        // Commands with no entry on the main form; their keys are still granted.
        {"show_ls1", "show_ls", K, "Tshow_lsForm", u"前台零售"_s},
        {"show_xk1", "show_xk", K, "Tshow_xkForm", u"现款销售单"_s},
        {"un_fk1", "un_fk", K, "Tun_fkForm", u"未付款查询"_s},
        {"un_sk1", "un_sk", K, "Tun_skForm", u"未收款查询"_s},
        {"combime_database1", "combime_database", K, "Tcombime_databaseForm", u"数据库合并"_s},
        {"in_fk_cx1", "in_fk_cx", K, "Tin_fk_cxForm", u"进仓付款单据查询"_s},
        {"show_sk_cx1", "show_sk_cx", K, "Tshow_sk_cxForm", u"销售收款单据查询"_s},
        // Entries that start nothing; some are still enabled by a key.
        {"bommenuClick", "", Rule::None, "", {}},
        {"in_lszmenuClick", "in_lsz", Rule::None, "", {}},
        {"tj_out_daymenuClick", "tj_out_day", Rule::None, "", {}},
        {"tj_out_monthmenuClick", "tj_out_month", Rule::None, "", {}},
        {"tj_out_yearmenuClick", "tj_out_year", Rule::None, "", {}},
        {"out_lszmenuClick", "out_lsz", Rule::None, "", {}},
        {"helpmenuClick", "", Rule::None, "", {}},
        {"brenhalt_softwareClick", "", Rule::WebPage, "", {}},
        {"netwaremenuClick", "", Rule::WebPage, "", {}},
        {"quitmenuClick", "", Rule::Exit, "", {}},
    };
}

// ---- The entries, in the order they are shown ----

struct Item {
    QString caption;
    // Must equal the launcher of a row in commandRows(). A name without a row still becomes an
    // entry, but run() answers Nothing for it.
    const char* launcher;
    // Passed on to the Entry and not looked at by run(). The toolbar's in1 has the default gate,
    // yet its command is Rule::Key, so an operator without the right is still refused when it is
    // started.
    Gate gate = Gate::Always;
};

constexpr Gate R = Gate::Rights;
constexpr Gate S = Gate::SuperUser;

// One run of entries that share a place. build() copies the first three fields into each Entry it
// makes from `items`.
struct Section {
    Place place;
    // The menu title for Place::Menu, the panel name for Place::Page, and empty for
    // Place::MenuBar, whose entry stands on the bar itself. A panel name has to match the first
    // string of a row in build()'s page list.
    QString where;
    // Empty except for the small-button groups of a page, where it repeats one of the group
    // captions that build() lists for that panel.
    QString group;
    QList<Item> items;
};

// The order here carries meaning: it sets the order of the menus and entries, and it numbers the
// page buttons of a command that appears on several pages. Moving or inserting a page section can
// therefore change object names such as kc_nameSpeedButton2.
QList<Section> sections() {
    return {
        // Menu bar.
        {Place::Menu, u"资料管理"_s, {},
         {{u"计量单位"_s, "units1", R}, {u"本单位资料"_s, "mycompany1", R}, {u"部门资料"_s, "department1", R},
          {u"地区资料"_s, "region1", R}, {u"仓库资料"_s, "ck1", R}, {u"商品类别"_s, "wzdml1", R},
          {u"商品资料"_s, "wzdm1", R}, {u"供应商资料"_s, "gfdm1", R}, {u"客户资料"_s, "xfdm1", R},
          {u"员工资料"_s, "name11", R}, {u"收付款方式"_s, "sfk1", R}, {u"币种汇率"_s, "rmb1", R},
          {u"数据选择"_s, "base1", R}, {u"产品BOM表"_s, "bommenuClick"}}},
        {Place::Menu, u"进仓管理"_s, {},
         {{u"进仓单"_s, "in1", R}, {u"进仓单据查询"_s, "in_cx1", R}, {u"报废单"_s, "bad1", R},
          {u"报废单查询"_s, "bad_cx1", R}, {u"领料单"_s, "out1", R}, {u"领料单查询"_s, "out_cx1", R},
          {u"转仓单"_s, "chg1", R}, {u"转仓单据查询"_s, "chg_cx1", R}, {u"进仓退货退款单"_s, "togf1", R},
          {u"进货退货退款单据查询"_s, "togf_cx1", R}, {u"退料单"_s, "turn1", R},
          {u"退料单据查询"_s, "turn_cx1", R}, {u"借出/归还单"_s, "loan1", R},
          {u"借出/归还单据查询"_s, "loan_cx1", R}, {u"进货流水帐"_s, "in_lszmenuClick", R},
          {u"进货订单"_s, "buy11", R}, {u"进货订单查询"_s, "buy1_cx1", R},
          {u"进仓单价查询"_s, "gfdm_price1", R}, {u"进货订单流水帐"_s, "buy1_lsz1"}}},
        {Place::Menu, u"销售管理"_s, {},
         {{u"销售订单"_s, "reshow1", R}, {u"销售订单查询"_s, "reshow_cx1", R}, {u"销售出库单"_s, "show1", R},
          {u"销售出库单据查询"_s, "show_cx1", R}, {u"销售退货退款单"_s, "toxf1", R},
          {u"销售退货退款单据查询"_s, "toxf_cx1", R}, {u"销售流水账"_s, "show_lsz1", R},
          {u"销售单价查询"_s, "xfdm_price1", R}, {u"销售订单流水帐"_s, "reshow_lsz1"}}},
        {Place::Menu, u"仓库管理"_s, {},
         {{u"库存盘点单"_s, "check1", R}, {u"盘点单据查询"_s, "check_cx1", R}, {u"库存明细表"_s, "kc_mx1", R},
          {u"库存数量表"_s, "kc_name1", R}, {u"库存金额表"_s, "kc_money1", R},
          {u"库存告警表"_s, "kc_alarm1", R}}},
        {Place::Menu, u"统计管理"_s, {},
         {{u"销售年统计"_s, "tj_show_year1", R}, {u"销售月统计"_s, "tj_show_month1", R},
          {u"销售日统计"_s, "tj_show_day1", R}, {u"进仓年统计"_s, "tj_in_year1", R},
          {u"进仓月统计"_s, "tj_in_month1", R}, {u"进仓日统计"_s, "tj_in_day1", R},
          {u"供货明细"_s, "gfdm_mx1", R}, {u"销售明细"_s, "xfdm_mx1"},
          {u"领料日统计"_s, "tj_out_daymenuClick", R}, {u"领料月统计"_s, "tj_out_monthmenuClick", R},
          {u"领料年统计"_s, "tj_out_yearmenuClick", R}, {u"领料流水帐"_s, "out_lszmenuClick", R}}},
        {Place::Menu, u"资金管理"_s, {},
         {{u"其它收入输入"_s, "zj2_in1", R}, {u"其它收入查询"_s, "zj2_in_cx1", R},
          {u"其它支出输入"_s, "zj2_out1", R}, {u"其它支出查询"_s, "zj2_out_cx1", R}}},
        {Place::Menu, u"系统维护"_s, {},
         {{u"清空数据库"_s, "clear_db_all1", S}, {u"设置所有密码"_s, "chg_passw_all1", S},
          {u"密码修改"_s, "chg_passw1"}, {u"授权"_s, "empowers1", S}, {u"权限设置"_s, "empowers2", S},
          {u"系统维护工具"_s, "delete_code1"}, {u"系统维护日志"_s, "delete_mx1"},
          {u"数据校验及升级"_s, "database_check1", S}, {u"数据备份"_s, "backup1"},
          {u"库存校验"_s, "kc_name_all1", R}}},
        {Place::Menu, u"帮助"_s, {},
         {{u"帮助"_s, "helpmenuClick"}, {u"Brenhalt软件"_s, "brenhalt_softwareClick"},
          {u"技术支持网站"_s, "netwaremenuClick"}, {u"如何初始化"_s, "initialmenuClick"},
          {u"关于"_s, "aboutmenuClick"}}},
        {Place::MenuBar, {}, {}, {{u"系统退出"_s, "quitmenuClick"}}},

        // Toolbar, left to right, by hint.
        {Place::Toolbar, u"toolbar"_s, {},
         {{u"进仓单"_s, "in1"}, {u"领料单"_s, "out1"}, {u"报废单"_s, "bad1"}, {u"借出/归还"_s, "loan1"},
          {u"转仓单"_s, "chg1"}, {u"退料单"_s, "turn1"}, {u"进仓付款"_s, "in_fk1"},
          {u"进货退货退款"_s, "togf1"}, {u"仓库盘点单"_s, "check1"}, {u"销售单"_s, "show1"},
          {u"销售退货退款"_s, "toxf1"}, {u"库存明细"_s, "kc_mx1"}, {u"库存数量"_s, "kc_name1", R},
          {u"库存金额"_s, "kc_money1"}, {u"按日统计进仓"_s, "tj_in_day1"}, {u"按月进仓统计"_s, "tj_in_month1"},
          {u"按日銷售统计"_s, "tj_show_day1"}, {u"按月统计销售"_s, "tj_show_month1"},
          {u"供货明细汇总表"_s, "gfdm_mx1"}, {u"毛利"_s, "margin_xf21"}, {u"数据备份"_s, "backup1"},
          {u"恢复数据"_s, "restore1"}, {u"库存告警表"_s, "kc_alarm1"}, {u"如何初始化"_s, "initialmenuClick"}}},

        // Pages: large buttons, then the groups of small buttons.
        {Place::Page, u"basePanel"_s, {},
         {{u"计量单位"_s, "units1", R}, {u"部门资料"_s, "department1", R}, {u"地区资料"_s, "region1", R},
          {u"仓库资料"_s, "ck1", R}, {u"商品类别"_s, "wzdml1", R}, {u"商品资料"_s, "wzdm1", R},
          {u"供应商资料"_s, "gfdm1", R}, {u"客户资料"_s, "xfdm1", R}, {u"员工资料"_s, "name2", R},
          {u"产品BOM表"_s, "bommenuClick"}, {u"本单位资料"_s, "mycompany1", R}}},
        {Place::Page, u"inPanel"_s, {},
         {{u"报废单"_s, "bad1", R}, {u"进货订单"_s, "buy11", R}, {u"进仓单"_s, "in1", R},
          {u"进仓退货退款单"_s, "togf1", R}, {u"仓库盘点单"_s, "check1", R}, {u"领料单"_s, "out1", R},
          {u"转仓单"_s, "chg1", R}, {u"借出/归还单"_s, "loan1", R}, {u"领料退回单"_s, "turn1", R}}},
        {Place::Page, u"inPanel"_s, u"相关查询"_s,
         {{u"进货订单单据查询"_s, "buy1_cx1"}, {u"进仓单据查询"_s, "in_cx1"}, {u"报废单据查询"_s, "bad_cx1"},
          {u"领料单据查询"_s, "out_cx1"}, {u"退料单据查询"_s, "turn_cx1"}, {u"转仓单据查询"_s, "chg_cx1"},
          {u"借出/归还单据查询"_s, "loan_cx1"}, {u"进仓退货退款单据查询"_s, "togf_cx1"},
          {u"仓库盘点单据查询"_s, "check_cx1"}}},
        {Place::Page, u"inPanel"_s, u"相关统计"_s,
         {{u"每天进仓统计"_s, "tj_in_day1"}, {u"每月进仓统计"_s, "tj_in_month1"},
          {u"每年进仓统计"_s, "tj_in_year1"}, {u"进仓单价查询"_s, "gfdm_price1"},
          {u"供货明细表"_s, "gfdm_mx1"}}},
        {Place::Page, u"inPanel"_s, u"库存信息"_s,
         {{u"库存明细表"_s, "kc_mx1"}, {u"库存数量表"_s, "kc_name1"}, {u"库存金额表"_s, "kc_money1"},
          {u"库存告警表"_s, "kc_alarm1"}, {u"库存校验表"_s, "kc_name_all1"}}},
        {Place::Page, u"showPanel"_s, {},
         {{u"销售订单"_s, "reshow1", R}, {u"销售出库单"_s, "show1", R}, {u"销售退货退款单"_s, "toxf1", R},
          {u"仓库"_s, "kc_name1"}}},
        {Place::Page, u"showPanel"_s, u"相关查询"_s,
         {{u"销售订单单据查询"_s, "reshow_cx1"}, {u"销售单据查询"_s, "show_cx1"},
          // Opens the customer receipt form, not its query.
          {u"销售收款单据查询"_s, "show_sk1"}, {u"销售退货退款单据查询"_s, "toxf_cx1"}}},
        {Place::Page, u"showPanel"_s, u"相关统计"_s,
         {{u"每天销售统计"_s, "tj_show_day1"}, {u"每月销售统计"_s, "tj_show_month1"},
          {u"每年销售统计"_s, "tj_show_year1"}, {u"销售单价查询"_s, "xfdm_price1"},
          {u"销售流水账"_s, "show_lsz1"}, {u"销售明细表"_s, "xfdm_mx1"}}},
        {Place::Page, u"showPanel"_s, u"库存信息"_s,
         {{u"库存明细表"_s, "kc_mx1"}, {u"库存数量表"_s, "kc_name1"}, {u"库存金额表"_s, "kc_money1"},
          {u"库存告警表"_s, "kc_alarm1"}, {u"库存校验表"_s, "kc_name_all1"}}},
        {Place::Page, u"ckPanel"_s, {},
         {{u"仓库校验表"_s, "kc_name_all1", R}, {u"库存明细表"_s, "kc_mx1", R}, {u"库存数量表"_s, "kc_name1"},
          {u"库存金额表"_s, "kc_money1", R}, {u"库存告警表"_s, "kc_alarm1", R}, {u"库存盘点表"_s, "check1"}}},
        {Place::Page, u"tjPanel"_s, {},
         {{u"销售年统计"_s, "tj_show_year1", R}, {u"销售月统计"_s, "tj_show_month1", R},
          {u"销售日统计"_s, "tj_show_day1", R}, {u"进仓年统计"_s, "tj_in_year1", R},
          {u"进仓月统计"_s, "tj_in_month1", R}, {u"进仓日统计"_s, "tj_in_day1", R},
          {u"供货明细"_s, "gfdm_mx1", R},
          // Opens the customer statement of charges, not the customer sales detail.
          {u"客户销售明细"_s, "margin_xf11"}}},
        {Place::Page, u"maintainsPanel"_s, {},
         {{u"清空数据库"_s, "clear_db_all1"}, {u"系统维护工具"_s, "delete_code1"},
          {u"系统维护日志"_s, "delete_mx1"}, {u"设置所有密码"_s, "chg_passw_all1"}, {u"密码修改"_s, "chg_passw1"},
          {u"操作员授权"_s, "empowers1"}, {u"权限设置"_s, "empowers2"}, {u"数据校验及升级"_s, "database_check1"},
          {u"数据备份"_s, "backup1"}}},
    };
}

// The order in which the main form tests the keys that enable its entries.
QStringList enablingKeys() {
    // Each entry gated with Gate::Rights has its command's key in this list, so a new entry with
    // that gate needs its key added here. Keys such as buy1_lsz, xfdm_mx and backup are left out,
    // and their entries carry no Gate::Rights.
    return {u"mycompany"_s,    u"units"_s,        u"department"_s,  u"region"_s,        u"ck"_s,
            u"wzdml"_s,        u"wzdm"_s,         u"gfdm"_s,        u"xfdm"_s,          u"name"_s,
            u"sfk"_s,          u"rmb"_s,          u"base"_s,        u"buy1"_s,          u"buy1_cx"_s,
            u"in"_s,           u"in_cx"_s,        u"out"_s,         u"out_cx"_s,        u"turn"_s,
            u"turn_cx"_s,      u"bad"_s,          u"bad_cx"_s,      u"chg"_s,           u"chg_cx"_s,
            u"loan"_s,         u"loan_cx"_s,      u"togf"_s,        u"togf_cx"_s,       u"in_lsz"_s,
            u"gfdm_price"_s,   u"reshow"_s,       u"reshow_cx"_s,   u"show"_s,          u"show_cx"_s,
            u"toxf"_s,         u"toxf_cx"_s,      u"xfdm_price"_s,  u"show_lsz"_s,      u"check"_s,
            u"check_cx"_s,     u"kc_mx"_s,        u"kc_name"_s,     u"kc_name_all"_s,   u"kc_money"_s,
            u"kc_alarm"_s,     u"tj_show_day"_s,  u"tj_show_month"_s, u"tj_show_year"_s, u"tj_in_month"_s,
            u"tj_in_day"_s,    u"tj_in_year"_s,   u"gfdm_mx"_s,     u"tj_out_month"_s,  u"tj_out_day"_s,
            u"tj_out_year"_s,  u"out_lsz"_s,      u"zj2_in"_s,      u"zj2_in_cx"_s,     u"zj2_out"_s,
            u"zj2_out_cx"_s};
}

// "in1" -> "in", "buy11" -> "buy1", "initialmenuClick" -> "initial", "netwaremenuClick" -> "netware".
QString stemOf(const QString& launcher) {
    // The longer suffix has to be tested first because it ends in "Click" too. With the tests
    // swapped, helpmenuClick would give "helpmenu", and its menu item would be named
    // "helpmenumenu".
    if (launcher.endsWith(u"menuClick"_s)) return launcher.chopped(9);
    if (launcher.endsWith(u"Click"_s)) return launcher.chopped(5);
    // One digit is taken off, not all trailing ones: margin_xf21 becomes "margin_xf2", and name11
    // becomes "name1".
    if (launcher.endsWith(u'1')) return launcher.chopped(1);
    // Launchers ending in another digit stay whole. name2 gives the page button name2SpeedButton,
    // and empowers2 stays apart from empowers1, whose stem is "empowers".
    return launcher;
}

// Joins the two lists into the Table: commands first, then menus and entries with their object
// names, then the pages and the enabling order. It does not check that an entry's launcher has a
// command. table() calls it once.
Table build() {
    Table t;
    for (const CommandRow& row : commandRows()) {
        Command c;
        c.launcher = QString::fromLatin1(row.launcher);
        c.key = QString::fromLatin1(row.key);
        c.rule = row.rule;
        c.formClass = QString::fromLatin1(row.formClass);
        c.formCaption = row.formCaption;
        // The key doubles as the form key, so delete_mx1 opens what is registered as
        // "delete_record". A row without a key brings its own: clear_db_all1 gets "clear_db_all".
        // Where both are empty, as for quitmenuClick, there is no form to find.
        c.formKey = c.key.isEmpty() ? QString::fromLatin1(row.formKey) : c.key;
        // Only these two rules can refuse in run(); for the others the text stays empty and is
        // never shown.
        if (c.rule == Rule::Key || c.rule == Rule::SuperUser)
            c.refusal = c.launcher == u"empowers1"_s ? kRefusedGrant : kRefused;
        t.commands << c;
    }

    // Object names: menu items <stem>menu, toolbar buttons <stem>SpeedButton1, page buttons <stem>SpeedButton
    // and, for a command's further page buttons, <stem>SpeedButton2, 3, ...
    QHash<QString, int> pageButtons;
    for (const Section& section : sections()) {
        // A title is added once, at its first section, so a menu could be split over several
        // sections without appearing twice.
        if (section.place == Place::Menu && !t.menus.contains(section.where)) t.menus << section.where;
        for (const Item& item : section.items) {
            Entry e;
            e.place = section.place;
            e.where = section.where;
            e.group = section.group;
            e.caption = item.caption;
            e.launcher = QString::fromLatin1(item.launcher);
            e.gate = item.gate;
            const QString stem = stemOf(e.launcher);
            // Menu and toolbar names carry no counter, so a launcher may stand only once in the
            // menus and once on the toolbar. A second one would get the same name, and
            // Table::entry() would find just the first.
            switch (e.place) {
            case Place::Menu:
            case Place::MenuBar: e.objectName = stem + u"menu"_s; break;
            case Place::Toolbar: e.objectName = stem + u"SpeedButton1"_s; break;
            case Place::Page: {
                // A stem not met before starts at 0, so its first button is number 1 and gets no
                // digit. kc_name1 stands on the pages four times and gives kc_nameSpeedButton,
                // then the same with 2, 3 and 4. The suffix 1 is left to the toolbar button, which
                // keeps the two kinds of name apart.
                const int n = ++pageButtons[stem];
                e.objectName = stem + u"SpeedButton"_s + (n == 1 ? QString() : QString::number(n));
                break;
            }
            }
            // The exit entry belongs to no menu, so its own caption joins the titles. It comes
            // after 帮助 because its section follows the menus.
            if (e.place == Place::MenuBar) t.menus << e.caption;
            t.entries << e;
        }
    }

    // Each row holds the panel name, a title that is also a menu title, and the captions of the
    // small-button groups. Panel names and group captions must be spelled as in sections(), since
    // the entries refer to them by text.
    t.pages = {{u"basePanel"_s, u"资料管理"_s, {}},
               {u"inPanel"_s, u"进仓管理"_s, {u"相关查询"_s, u"相关统计"_s, u"库存信息"_s}},
               {u"showPanel"_s, u"销售管理"_s, {u"相关查询"_s, u"相关统计"_s, u"库存信息"_s}},
               {u"ckPanel"_s, u"仓库管理"_s, {}},
               {u"tjPanel"_s, u"统计管理"_s, {}},
               {u"maintainsPanel"_s, u"系统维护"_s, {}}};
    t.enablingOrder = enablingKeys();
    return t;
}

// The core's own boxes are always there; the other subsystems add theirs at start-up.
QHash<QString, FormFactory>& registry() {
    // Built on the first call, so registerForm() finds it ready however early it is called. The
    // two keys are the form keys of initialmenuClick and aboutmenuClick.
    static QHash<QString, FormFactory> factories = {
        {u"explain"_s, [](QWidget* parent) { return std::unique_ptr<QDialog>(new TexplainBox(parent)); }},
        {u"about_ck"_s, [](QWidget* parent) { return std::unique_ptr<QDialog>(new TAbout_ckBox(parent)); }},
    };
    return factories;
}

// Tests no right; run() must have done so before. The answer is NoForm when the form key is empty
// or unknown, when the registered factory is empty, or when the factory returns null.
Outcome showForm(const Command& command, QWidget* parent) {
    const auto it = registry().constFind(command.formKey);
    if (command.formKey.isEmpty() || it == registry().constEnd() || !*it) return Outcome::NoForm;
    std::unique_ptr<QDialog> form = (*it)(parent);
    if (!form) return Outcome::NoForm;
    // Taken before the dialog runs, because a QPointer turns null when its object is destroyed
    // while the unique_ptr would keep the stale address. In that case release() gives up the
    // address without deleting; otherwise the form would be deleted a second time on return.
    QPointer<QDialog> alive(form.get());
    // Blocks until the dialog is closed. Its result is dropped, so the outcome is Shown whether
    // the operator accepted or cancelled.
    ui::Dialogs::current().execModal(*form);
    // A form that deleted itself on closing is gone already.
    if (!alive) {
        (void)form.release();
        return Outcome::Shown;
    }
    // The form still exists here and is deleted by the unique_ptr on return, so each start of a
    // command gets a fresh form and keeps nothing from the last one.
    form->hide();
    return Outcome::Shown;
}

}  // namespace

// Linear search with exact, case-sensitive comparison; null when nothing matches. The pointer
// leads into this table's own list and is valid only while the table lives unchanged, which for
// table() is until the program ends.
const Command* Table::command(const QString& launcher) const {
    for (const Command& c : commands)
        if (c.launcher == launcher) return &c;
    return nullptr;
}

// Every place where a command can be started, in display order. kc_mx1, for one, yields its menu
// item, its toolbar button and three page buttons. The list is empty for a command without an
// entry, such as show_ls1.
QList<const Entry*> Table::entriesOf(const QString& launcher) const {
    QList<const Entry*> found;
    for (const Entry& e : entries)
        if (e.launcher == launcher) found << &e;
    return found;
}

// Finds an entry by the object name that build() composed, for example inSpeedButton1 for the
// toolbar's in1; null when there is none.
const Entry* Table::entry(const QString& objectName) const {
    for (const Entry& e : entries)
        if (e.objectName == objectName) return &e;
    return nullptr;
}

// Built on the first call and constant from then on, so callers may keep pointers to its commands
// and entries. Forms registered later need no rebuild, because the table holds form keys and no
// factories.
const Table& table() {
    static const Table t = build();
    return t;
}

// A second registration under the same key replaces the first, the two built-in boxes included.
void registerForm(const QString& formKey, FormFactory factory) { registry().insert(formKey, std::move(factory)); }

// An unknown key is ignored. Afterwards a command with this form key ends in NoForm.
void unregisterForm(const QString& formKey) { registry().remove(formKey); }

// Tells that the key is registered, not that a form can be made: an empty factory counts here,
// while makeForm() answers null for it.
bool hasForm(const QString& formKey) { return registry().contains(formKey); }

// Makes the form without showing it and without any test of rights, both of which are left to the
// caller. The caller owns the result; null means an unknown key, an empty factory or a factory
// that made nothing.
std::unique_ptr<QDialog> makeForm(const QString& formKey, QWidget* parent) {
    const auto it = registry().constFind(formKey);
    return it == registry().constEnd() || !*it ? nullptr : (*it)(parent);
}

// Empty before the services object exists as well as while nobody is logged in. Both cases fail
// the tests for Rule::Key and Rule::SuperUser.
QString currentOperator() { return grobalsForm ? grobalsForm->get_Operator() : QString(); }

// Whether the operator may open a command: the right to view or the right to enter is enough. The
// super user is admitted first, so that name passes even with an empty key or without the services
// object.
bool holdsRight(const QString& operatorName, const QString& key) {
    if (operatorName == kSuperUserName) return true;
    // Nobody logged in holds nothing; no look-up needed.
    if (operatorName.isEmpty() || key.isEmpty() || !grobalsForm) return false;
    // The second look-up runs only when the first says no. Since seek3() also says no when its
    // query fails, a database failure refuses the operator instead of admitting him.
    return grobalsForm->seek3(operatorName, key, u"查询"_s) || grobalsForm->seek3(operatorName, key, u"录入"_s);
}

// Stricter than holdsRight(): an operator who holds only 查询 for a key may open its form but gets
// false here. run() does not ask this question.
bool holdsEntryRight(const QString& operatorName, const QString& key) {
    if (operatorName == kSuperUserName) return true;
    if (operatorName.isEmpty() || key.isEmpty() || !grobalsForm) return false;
    return grobalsForm->seek3(operatorName, key, u"录入"_s);
}

// The one gate between a command and its form. Rules that open no form return from within the
// switch; the others break out of it once their test is passed and reach showForm() at the end.
Outcome run(const Command& command, QWidget* parent) {
    switch (command.rule) {
    case Rule::None:
    // Exit is answered like None: nothing is closed here, so a caller that wants to quit has to
    // look at the command's rule itself.
    case Rule::Exit: return Outcome::Nothing;
    case Rule::WebPage:
        // Nothing is lost when no browser opens; the desktop tells its own failures.
        (void)openSupportWebPage();
        return Outcome::Nothing;
    case Rule::Key:
        // The right is tested before the form is made, so a refused operator sets off nothing a form
        // does when it is created.
        if (!holdsRight(currentOperator(), command.key)) {
            ui::Dialogs::current().inform(command.refusal);
            return Outcome::Refused;
        }
        break;
    case Rule::SuperUser:
        // Compares the name only and makes no look-up, so no row in the rights table can open
        // these commands to another operator.
        if (currentOperator() != kSuperUserName) {
            ui::Dialogs::current().inform(command.refusal);
            return Outcome::Refused;
        }
        break;
    // No operator is asked for, not even a logged-in one.
    case Rule::Open: break;
    }
    return showForm(command, parent);
}

Outcome run(const QString& launcher, QWidget* parent) {
    const Command* command = table().command(launcher);
    // An unknown launcher answers Nothing, the same as a command that starts nothing, so the
    // outcome does not tell a misspelt name from an idle entry.
    return command ? run(*command, parent) : Outcome::Nothing;
}

// The address is read from the settings at each call, and the answer is that of os::openUrl().
// run() ignores it, while a direct caller can act on it.
bool openSupportWebPage() { return os::openUrl(os::Settings::value(os::Setting::SupportWebPage)); }

}  // namespace launchers
