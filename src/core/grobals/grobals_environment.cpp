#include "tgrobals.h"

#include "kind_rows/document_kinds.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Capital numerals of 0 to 9.
const std::array<QString, 10> kCapitalDigits{u"零"_s, u"壹"_s, u"贰"_s, u"叁"_s, u"肆"_s,
                                              u"伍"_s, u"陆"_s, u"柒"_s, u"捌"_s, u"玖"_s};
// Unit words by place, from hundredths (place -2) up to place 11. The printed forms use exactly these
// words, mixed forms (百/佰, 拾/十) included.
const std::array<QString, 14> kPlaceUnits{u"分"_s, u"角"_s, u"元"_s, u"拾"_s, u"百"_s, u"千"_s, u"万"_s,
                                          u"拾"_s, u"佰"_s, u"千"_s, u"亿"_s, u"十"_s, u"佰"_s, u"千"_s};
constexpr int kWholeDigitsWritable = 12;  // places 0 to 11

bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control; }

QString trimBlanksAndControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    return text.mid(first, last - first);
}

QString resolvedFolder(const QString& path) { return os::resolvedPath(path); }

bool isSameOrInside(const QString& path, const QString& folder) { return os::isSameOrInside(path, folder); }

// Whether the database in `folder` holds a stored document of any kind. Opened on its own connection, which
// is closed again (and its log folded in) before anything is copied.
bool holdsDocuments(const QString& folder) {
    db::Database probe(folder);
    QStringList tables;
    for (const DocumentKind& kind : documentKinds())
        if (!tables.contains(kind.headerTable) && probe.hasTable(kind.headerTable)) tables << kind.headerTable;
    for (const QString& table : tables) {
        db::Query q(probe, u"select 1 from %1 limit 1"_s.arg(table));
        if (q.exec() && !q.eof()) return true;
    }
    return false;
}

bool isEmptyFolder(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

// ---- Amounts and dates ----

QString TgrobalsForm::SmallTOBig(double amount) {
    if (!std::isfinite(amount)) return {};
    double rounded = db::roundHalfEven(amount, 2);
    const bool negative = rounded < 0.0;
    if (negative) rounded = -rounded;
    const QString text = QString::number(rounded, 'f', 2);
    const qsizetype point = text.indexOf(u'.');
    if (point < 1 || point > kWholeDigitsWritable) return {};

    QString words;
    int place = -2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'.') continue;
        words.prepend(kCapitalDigits[size_t(c.digitValue())] + kPlaceUnits[size_t(place + 2)]);
        ++place;
    }
    return negative ? u"负"_s + words : words;
}

// ---- Operator and input method ----

void TgrobalsForm::setOperator(const QString& name) { operator_ = trimBlanksAndControls(name); }

bool TgrobalsForm::imefirst(QObject* field) {
    if (!field) return false;
    const os::SideFileLine read = os::readSideFileFirstLine(QLatin1String(os::kImeFile));
    if (!read.ok()) {
        ui::Dialogs::current().inform(read.error);
        return false;
    }
    field->setProperty("inputMethodName", read.line);
    return true;
}

// ---- Captions and printouts ----

QString TgrobalsForm::withSoftwareName(const QString& caption) {
    const QString suffix = u"---Quorvel进销存"_s;
    return caption.endsWith(suffix) ? caption : caption + suffix;
}

QString TgrobalsForm::get_print_label() { return {}; }

QString TgrobalsForm::get_print_label1() { return os::Settings::value(os::Setting::SignatureLine); }

int TgrobalsForm::SetPaperHeight(int heightMm) { return report::setPrinterPaperHeight(heightMm); }

// ---- Exit backup ----

TgrobalsForm::ExitBackupResult TgrobalsForm::backup2() {
    ExitBackupResult result;
    QStringList problems;
    auto finish = [&]() {
        result.ok = problems.isEmpty();
        result.error = problems.join(u'\n');
        if (!result.ok) ui::Dialogs::current().inform(u"退出时的数据备份未完成:\n"_s + result.error);
        return result;
    };

    // The copies must be of a whole file, not of one with writes still pending.
    if (!close_db_all()) {
        problems << u"无法关闭数据库,没有备份"_s;
        return finish();
    }

    const QString aliasPath = db::Engine::instance().aliasPath(u"vaxol"_s);
    if (aliasPath.trimmed().isEmpty()) {
        problems << u"没有数据库别名 vaxol"_s;
        return finish();
    }
    // "database/", "database/." and a link all name one folder; the sibling is made from the resolved
    // name so that it can never fall inside the folder it copies.
    const QString database = resolvedFolder(aliasPath);
    result.databaseFolder = database;
    if (database == u"/"_s) {
        problems << u"数据库目录不能是根目录"_s;
        return finish();
    }
    // Without a database there is nothing to keep, and the copy of the last exit must survive.
    if (!db::isDatabaseFolder(database)) {
        problems << u"目录 %1 中没有数据库,没有备份"_s.arg(database);
        return finish();
    }

    const QString sibling = database + u'1';
    const QString root = resolvedFolder(os::backupRoot());
    const bool rootInsideDatabase = isSameOrInside(root, database);
    const bool rootInsideSibling = isSameOrInside(root, sibling);

    // Sibling copy: the state of this exit, replacing the last one.
    const QFileInfo siblingInfo(sibling);
    if (rootInsideSibling) {
        problems << u"备份根目录 %1 在 %2 之内,替换 %2 会删掉以前的备份,没有替换"_s.arg(root, sibling);
    } else if (siblingInfo.isSymLink()) {
        problems << u"%1 是链接,没有替换"_s.arg(sibling);
    } else if (siblingInfo.exists() && !siblingInfo.isDir()) {
        problems << u"%1 不是目录,没有替换"_s.arg(sibling);
    } else if (siblingInfo.isDir() && !db::isDatabaseFolder(sibling) && !isEmptyFolder(sibling)) {
        problems << u"目录 %1 不是数据库备份,没有改动"_s.arg(sibling);
    } else if (db::isDatabaseFolder(sibling) && !holdsDocuments(database) && holdsDocuments(sibling)) {
        // An emptied or newly made database must not take the place of the last good data.
        problems << u"数据库 %1 中没有单据,而上次退出时的备份 %2 中有,备份 %2 没有替换"_s.arg(database, sibling);
    } else {
        const os::PlacedCopy copied = os::copyAndPlace(database, sibling);
        if (copied.placed) result.siblingFolder = sibling;
        if (!copied.ok) problems << copied.error;
        result.failedFiles << copied.failedFiles;
    }

    // Dated copy: a new folder under the backup root for every exit.
    if (rootInsideDatabase) {
        problems << u"备份根目录 %1 在数据库目录 %2 之内,没有备份"_s.arg(root, database);
        return finish();
    }
    if (!QDir().mkpath(root)) {
        problems << u"无法建立备份根目录 %1"_s.arg(root);
        return finish();
    }
    const QString stem = root + u"/database"_s + os::Clock::today().toString(u"MMdd"_s) + u'0';
    QString dated;
    for (int n = 1;; ++n) {
        dated = stem + QString::number(n);
        const QFileInfo candidate(dated);
        if (!candidate.exists() && !candidate.isSymLink() && dated != sibling) break;
    }
    const os::PlacedCopy copied = os::copyAndPlace(database, dated);
    if (copied.placed) result.datedFolder = dated;
    if (!copied.ok) {
        problems << copied.error;
        for (const QString& file : copied.failedFiles)
            if (!result.failedFiles.contains(file)) result.failedFiles << file;
    }
    return finish();
}
