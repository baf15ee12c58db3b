// The save folder's file model: what it lists, and how it follows the folder as the folder
// itself is removed, made again, moved away or chosen again.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/WaitFor.h"
#include "ui/window/SaveFolderModel.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// A path's bytes, whichever way the model hands it.
[[maybe_unused]] std::string Bytes(const std::string& path) {
    return path;
}
[[maybe_unused]] std::string Bytes(const QString& path) {
    return path.toStdString();
}

// A model over the folder "saved" inside a temporary folder, checked by Qt's model tester.
class SaveFolderModelTest : public ::testing::Test {
  protected:
    SaveFolderModelTest() {
        fs::create_directories(Folder());
        folder_.Write("saved/a.jpg", "a");
    }
    fs::path Folder() const { return folder_.path() / "saved"; }
    QString FolderText() const { return QString::fromStdString(Folder().string()); }
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < model_.rowCount(); ++row) {
            names << model_.index(row, 0).data().toString();
        }
        return names;
    }
    // The names, blank-separated, once the model shows the expected ones, or as it shows them
    // when the wait is over.
    std::string NamesOnceThey(const std::string& expected) {
        const auto shown = [this] { return Names().join(' ').toStdString(); };
        (void)testing::WaitFor([&] { return model_.Listed() && shown() == expected; },
                               std::chrono::seconds(5),
                               [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
        return shown();
    }

    testing::TemporaryFolder folder_{"kestrova-savefolder"};
    SaveFolderModel model_;
    QAbstractItemModelTester tester_{&model_,
                                     QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SaveFolderModelTest, AFolderRemovedAndMadeAgainIsFollowedAgain) {
    model_.SetFolder(FolderText());
    ASSERT_EQ(NamesOnceThey("a.jpg"), "a.jpg");
    fs::remove_all(Folder());
    EXPECT_EQ(NamesOnceThey(""), "");
    fs::create_directories(Folder());
    folder_.Write("saved/b.jpg", "b");
    EXPECT_EQ(NamesOnceThey("b.jpg"), "b.jpg") << "the folder made again";
    folder_.Write("saved/c.jpg", "c");
    EXPECT_EQ(NamesOnceThey("b.jpg c.jpg"), "b.jpg c.jpg") << "and followed from then on";
}

TEST_F(SaveFolderModelTest, AFolderMovedAwayLeavesTheViewEmptyUntilItComesBack) {
    model_.SetFolder(FolderText());
    ASSERT_EQ(NamesOnceThey("a.jpg"), "a.jpg");
    fs::rename(Folder(), folder_.path() / "elsewhere");
    EXPECT_EQ(NamesOnceThey(""), "") << "the old rows stayed";
    folder_.Write("elsewhere/moved.jpg", "m");
    fs::rename(folder_.path() / "elsewhere", Folder());
    EXPECT_EQ(NamesOnceThey("a.jpg moved.jpg"), "a.jpg moved.jpg") << "moved back";
}

// Choosing the folder shown again lists it again: a change its following does not report (a
// file that grew in place) shows then.
TEST_F(SaveFolderModelTest, ChoosingTheSameFolderAgainListsItAgain) {
    model_.SetFolder(FolderText());
    ASSERT_EQ(NamesOnceThey("a.jpg"), "a.jpg");
    const QString before = model_.index(0, 1).data().toString();
    std::ofstream(Folder() / "a.jpg", std::ios::binary | std::ios::app) << std::string(5000, 'x');
    model_.SetFolder(FolderText());
    (void)testing::WaitFor([&] { return model_.index(0, 1).data().toString() != before; },
                           std::chrono::seconds(5),
                           [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
    EXPECT_NE(model_.index(0, 1).data().toString(), before) << "still " << before.toStdString();
}

// A name that is not UTF-8 (here GBK bytes) is listed, shown with a replacement character, and
// its path is the file's own bytes; renaming it in place moves the file itself.
TEST_F(SaveFolderModelTest, ANameThatIsNotUtf8IsListedAndKeepsItsBytes) {
    const std::string gbkName = "\xB2\xE2\xCA\xD4.jpg";  // 测试.jpg in GBK
    folder_.Write("saved/" + gbkName, "g");
    model_.SetFolder(FolderText());
    (void)testing::WaitFor([&] { return model_.Listed() && model_.rowCount() == 2; },
                           std::chrono::seconds(5),
                           [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
    ASSERT_EQ(model_.rowCount(), 2) << Names().join(' ').toStdString();
    const QModelIndex odd = model_.index(1, 0);
    EXPECT_TRUE(odd.data().toString().contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(odd.data().toString().endsWith(".jpg"));
    EXPECT_EQ(Bytes(model_.FilePath(odd)), (Folder() / gbkName).string());
    EXPECT_EQ(Bytes(model_.FilePath(model_.index(0, 0))), (Folder() / "a.jpg").string());

    ASSERT_TRUE(model_.setData(odd, QString::fromUtf8("测试.jpg"), Qt::EditRole));
    EXPECT_FALSE(fs::exists(Folder() / gbkName));
    EXPECT_TRUE(fs::exists(Folder() / "测试.jpg"));
}

}  // namespace
}  // namespace kestrova
