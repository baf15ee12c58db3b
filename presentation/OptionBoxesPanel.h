#pragma once

namespace kestrova {

// The two option boxes over the tab row: "中文名下载" (save under the picture's title) and
// "声音提醒" (the arrival sound). Neither is kept between runs.
class OptionBoxesPanel {
  public:
    void ChkChineseClick(bool checked) {
        chineseName_ = checked;
        ++changes_;
    }
    void ChkPlaySndClick(bool checked) {
        playSound_ = checked;
        ++changes_;
    }

    bool ChineseName() const { return chineseName_; }
    bool PlaySound() const { return playSound_; }
    unsigned Changes() const { return changes_; }

  private:
    bool chineseName_ = false;
    bool playSound_ = true;
    unsigned changes_ = 0;
};

}  // namespace kestrova
