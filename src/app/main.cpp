// The program's entry.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("Quorvel进销存"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
