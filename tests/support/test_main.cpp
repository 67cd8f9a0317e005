// Shared main of every test binary: headless Qt, and a fresh temporary current directory per test so the side
// files a test writes never leak into another test or into the source tree. CTest runs each case in a process of
// its own; a binary run by hand runs its cases one after another, each in its own directory all the same.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
class FreshDirectoryPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        home_ = QDir::currentPath();
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid() || !QDir::setCurrent(dir_->path())) {
            fprintf(stderr, "cannot make a temporary current directory\n");
            std::exit(2);
        }
    }
    void OnTestEnd(const testing::TestInfo&) override {
        QDir::setCurrent(home_);
        dir_.reset();
    }

private:
    QString home_;
    std::unique_ptr<QTemporaryDir> dir_;
};
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery at build time) needs no application, so it works without any display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QTemporaryDir cwd;
    if (!cwd.isValid() || !QDir::setCurrent(cwd.path())) {
        fprintf(stderr, "cannot make a temporary current directory\n");
        return 2;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest);
    return RUN_ALL_TESTS();
}
