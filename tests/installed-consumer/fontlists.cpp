// The screen's font list, through the installed Qor::fontlists: the faces Qt's font database
// reports, each listed.
#include <Qor.VCL.FontLists.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    const QStringList Families = QFontDatabase::families();
    TQorFontList& List = ScreenFontList();
    if (Families.isEmpty() || List.Count() == 0 || !List.IsFontListed(Families.first())) {
        std::fprintf(stderr, "fontlists consumer: %d faces listed of %d\n", List.Count(),
                     static_cast<int>(Families.size()));
        return 1;
    }
    std::printf("fontlists consumer: %d faces listed\n", List.Count());
    return 0;
}
