#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/OnceShown.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WaitFor.h"
#include "ui/ports/QtFileOpener.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The desktop's programs, faked on PATH: `xdg-mime` answers the default application written in
// the file "default" after a pause (and leaves "answered" behind once it has); `xdg-open` and
// an installed application of ours, "Viewer", write the file they were given into a file of
// their own name.
class QtFileOpenerTest : public ::testing::Test {
  protected:
    QtFileOpenerTest() {
        const fs::path bin = folder_.path() / "bin";
        const char* path = std::getenv("PATH");
        home_.Set("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
        // Ours first; the system's for the types of files (and maybe applications of its own).
        home_.Set("XDG_DATA_DIRS", (folder_.path() / "data").string() + ":/usr/share");
        Script("xdg-mime", "sleep 1\ntouch " + Quoted("answered") + "\ncat " + Quoted("default"));
        Script("xdg-open", Recording("xdg-open.got"));
        Script("viewer", Recording("viewer.got"));
        folder_.Write("data/applications/viewer.desktop",
                      "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" +
                          (bin / "viewer").string() + " %f\nMimeType=image/jpeg;\n");
        folder_.Write("default", "");
    }
    // A script's line that writes its first argument into the file, whole: the file shows up
    // only once it holds everything.
    std::string Recording(const std::string& name) const {
        return "printf '%s' \"$1\" > " + Quoted(name + ".part") + " && mv " +
               Quoted(name + ".part") + " " + Quoted(name);
    }
    std::string Quoted(const std::string& name) const {
        return "'" + (folder_.path() / name).string() + "'";
    }
    void Script(const std::string& name, const std::string& body) {
        folder_.Write("bin/" + name, "#!/bin/sh\n" + body + "\n");
        fs::permissions(folder_.path() / "bin" / name, fs::perms::owner_all);
    }
    // A picture file of the given name, JPEG by its first bytes.
    std::string Picture(const std::string& name) {
        folder_.Write("saved/" + name, std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF");
        return (folder_.path() / "saved" / name).string();
    }
    // What the program of the name was given, once it has written it.
    std::string Got(const std::string& program) {
        const fs::path got = folder_.path() / (program + ".got");
        (void)testing::WaitFor([&] { return fs::exists(got); }, std::chrono::seconds(10),
                               [] { QApplication::processEvents(); });
        std::ifstream in(got, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Answered() const { return fs::exists(folder_.path() / "answered"); }

    testing::TemporaryHome home_;
    testing::TemporaryFolder folder_{"kestrova-opener"};
    QWidget owner_;  // the main window, owner of the chooser
};

// With a default application: the call returns before `xdg-mime` has answered, and the file
// goes to `xdg-open` from the look-up's thread.
// The file's name goes to the program as its bytes, UTF-8 or not.
TEST_F(QtFileOpenerTest, TheDefaultIsAskedAndTheFileOpenedOffTheWindowsThread) {
    folder_.Write("default", "viewer.desktop\n");
    for (const std::string name : {"图 1.jpg", "\xB2\xE2\xCA\xD4.jpg"}) {
        fs::remove(folder_.path() / "answered");
        fs::remove(folder_.path() / "xdg-open.got");
        const std::string picture = Picture(name);
        QtFileOpener opener(owner_);
        opener.OpenWithDefaultApplication(picture);
        EXPECT_FALSE(Answered()) << "the window waited for xdg-mime";
        EXPECT_EQ(Got("xdg-open"), picture);
        EXPECT_TRUE(Answered());
    }
}

// Without one: the chooser comes up on the window's thread once `xdg-mime` has answered, and
// the application chosen gets the file.
TEST_F(QtFileOpenerTest, WithoutADefaultTheChoiceOpensTheFile) {
    const std::string picture = Picture("图 2.jpg");
    QtFileOpener opener(owner_);
    bool chooserShown = false;
    testing::OnceShown<QDialog>([&](QDialog& chooser) {
        chooserShown = true;
        auto* list = chooser.findChild<QListWidget*>();
        const QList<QListWidgetItem*> ours = list->findItems("Viewer", Qt::MatchExactly);
        ASSERT_EQ(ours.size(), 1);
        list->setCurrentItem(ours.front());
        chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    opener.OpenWithDefaultApplication(picture);
    EXPECT_FALSE(Answered()) << "the window waited for xdg-mime";
    EXPECT_EQ(Got("viewer"), picture);
    EXPECT_TRUE(chooserShown);
}

}  // namespace
}  // namespace kestrova
