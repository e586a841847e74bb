#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/Version.h"

#include "editor/qt/QtFontSource.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Answered before any window system is needed, so that they work on a console too.
    const app::CommandLine cl = app::parseCommandLine(argc, argv);
    switch (cl.action) {
    case app::CommandLine::Action::PrintHelp:
        std::fputs(app::helpText(argv[0]).c_str(), stdout);
        return 0;
    case app::CommandLine::Action::PrintVersion:
        std::fputs(app::versionText().c_str(), stdout);
        return 0;
    case app::CommandLine::Action::BadOption:
        std::fprintf(stderr, "%s: unknown option '%s'\nTry '%s --help'.\n", argv[0],
                     cl.badOption.c_str(), argv[0]);
        return 2;
    case app::CommandLine::Action::Run:
        break;
    }

    TApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::kProgramName));
    // Docks and task bars match the windows to the installed quillant32.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillant32"));
    QApplication::setApplicationVersion(QString::fromLatin1(app::kVersionText));

    // Names are made absolute against the folder the program was started in, before the
    // working directory changes.
    const QStringList files = app::FileArguments(cl);
    qedqt::LoadFixedFontList();
    TMainForm mainForm(files);
    mainForm.show();
    return application.exec();
}
