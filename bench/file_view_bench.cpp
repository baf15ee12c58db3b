// The save folder's file view over a folder of 20,000 files: the time until the view's model has
// listed every file, beside `ls -l` of the same folder in the same run, and the longest pause of
// the GUI thread meanwhile (a 5 ms timer counts how late it comes), which says whether the window
// keeps repainting while the folder is read.
//
//   QT_QPA_PLATFORM=offscreen build/gui/bench/file_view_bench

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/window/SaveFolderModel.h"

namespace {

constexpr int kFiles = 20'000;

double LsMilliseconds(const std::filesystem::path& folder) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string command = "ls -l '" + folder.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrova-file-view-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream(folder / ("picture-" + std::to_string(i) + ".jpg")) << "x";
    }
    const double lsMs = LsMilliseconds(folder);

    kestrova::SaveFolderModel model;
    QTreeView view;
    view.setModel(&model);
    view.show();

    qint64 longestPauseMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestPauseMs = std::max(longestPauseMs, sinceTick.restart()); });
    QElapsedTimer listing;
    listing.start();
    sinceTick.start();
    ticker.start(5);
    model.SetFolder(QString::fromStdString(folder.string()));
    const QModelIndex root;
    while ((!model.Listed() || model.rowCount(root) < kFiles) && listing.elapsed() < 60'000) {
        app.processEvents(QEventLoop::AllEvents, 5);
    }
    const qint64 listedMs = listing.elapsed();
    const int listed = model.rowCount(root);
    std::filesystem::remove_all(folder);

    std::printf("files listed: %d of %d\n", listed, kFiles);
    std::printf("file view complete: %lld ms; ls -l: %.1f ms; ratio %.1f\n",
                static_cast<long long>(listedMs), lsMs, listedMs / lsMs);
    std::printf("longest GUI pause while listing: %lld ms\n",
                static_cast<long long>(longestPauseMs));
    return listed == kFiles ? 0 : 1;
}
