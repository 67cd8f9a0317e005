/*
 * Checks what os hands to the desktop and to the till printer. Links are caught by handlers
 * registered for their schemes, so no browser or mail program opens, and the receipt goes to an
 * ordinary file whose bytes are then read back.
 */
#include "platform/os/shell.h"

#include "scoped_env.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    // The desktop services call this slot by the name given at registration, so the two must stay
    // the same.
    void open(const QUrl& url) { opened << url.toString(); }

public:
    QStringList opened;
};

}  // namespace

TEST(Shell, LinksGoToTheDesktopHandlers) {
    UrlRecorder recorder;
    for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    EXPECT_TRUE(os::openMailTo(u" sales@example.com "_s));
    EXPECT_TRUE(os::openUrl(u"www.example.com"_s));
    EXPECT_TRUE(os::openUrl(u"https://example.com/help"_s));
    EXPECT_FALSE(os::openUrl(u"  "_s));
    EXPECT_FALSE(os::openMailTo(QString()));
    EXPECT_EQ(recorder.opened, (QStringList{u"mailto:sales@example.com"_s, u"http://www.example.com"_s,
                                            u"https://example.com/help"_s}));

    // The handlers are registered for the whole application, so later tests would still meet them.
    for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

TEST(Shell, TillReceiptIsAppendedToTheNamedFileInGbk) {
    QTemporaryDir folder;
    const QString printer = folder.filePath(u"till.prn"_s);
    ScopedEnv env;
    env.set("QUORVEL_TILL_PRINTER", printer.toLocal8Bit());

    ASSERT_TRUE(os::printPlainText(u"合计 12.50\n谢谢"_s));
    ASSERT_TRUE(os::printPlainText(u"二\r\n"_s));
    ASSERT_TRUE(os::printPlainText(u"ß😀"_s));  // characters GBK lacks: "？" each
    QFile file(printer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The lone LF became CR LF, the receipts without a line end got one, and the one ending in CR
    // LF kept just that.
    EXPECT_EQ(file.readAll(), QByteArray("\xBA\xCF\xBC\xC6 12.50\r\n\xD0\xBB\xD0\xBB\r\n\xB6\xFE\r\n\xA3\xBF\xA3\xBF\r\n"));

    env.set("QUORVEL_TILL_PRINTER", folder.filePath(u"no/such/dir/till.prn"_s).toLocal8Bit());
    const os::Status failed = os::printPlainText(u"x"_s);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.isEmpty());
}

#include "test_shell.moc"
