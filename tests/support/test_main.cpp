// Shared main of every test binary: headless Qt, and a fresh temporary current directory per binary so the
// side files a test writes never leak into another test or into the source tree.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir cwd;
    if (!cwd.isValid() || !QDir::setCurrent(cwd.path())) {
        fprintf(stderr, "cannot make a temporary current directory\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
