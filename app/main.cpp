// Thin entry: the command line and the application object; everything else
// lives in the libraries.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
