#include "translation.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// The few texts of Qt's own that its zh_CN catalogue lacks: the file dialog's type of a folder or a drive.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0) return QStringLiteral("文件夹");
        if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("驱动器");
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

QLocale chineseLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

QFont withChineseFamily(QFont font) {
    constexpr auto chinese = QFontDatabase::SimplifiedChinese;
    if (QFontDatabase::writingSystems(font.family()).contains(chinese)) return font;
    for (const QString& family : QFontDatabase::families(chinese)) {
        if (QFontDatabase::isFixedPitch(family) || !QFontDatabase::isSmoothlyScalable(family)) continue;
        font.setFamily(family);
        return font;
    }
    return font;
}

bool installQtChinese() {
    // Lives as long as the application: a translator removed or freed takes its texts with it.
    static QTranslator* qt = nullptr;
    if (qt) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chineseLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    qt = translator;
    return true;
}

}  // namespace ui
