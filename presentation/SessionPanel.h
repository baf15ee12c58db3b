#pragma once

#include <string>

#include "presentation/CommandLine.h"
#include "presentation/Ports.h"
#include "presentation/SessionSettings.h"

namespace kestrova {

class SettingsFile;

// The values the window keeps between runs, as it shows and uses them: the save folder (the
// read-only box EdtSavePath beside "浏览") and the zone user who is logged in.
class SessionPanel {
  public:
    SessionPanel(SettingsFile& file, FolderChooserPort& folderChooser)
        : file_(file), folderChooser_(folderChooser) {}
    SessionPanel(const SessionPanel&) = delete;
    SessionPanel& operator=(const SessionPanel&) = delete;
    ~SessionPanel() = default;

    // Hosts given on the command line (empty when not given), written at the close so that
    // later runs use them. Called before StartUp.
    void RememberCommandLineHosts(const CommandLine& options);
    // Start-up: reads both values (see LoadSessionSettings).
    void StartUp();
    // The window closes: writes both values and the hosts to remember; false when the file
    // could not be written.
    [[nodiscard]] bool FormClose();
    // "浏览" and "选择保存目录": the folder chooser; a chosen folder becomes the save folder
    // (shown beside "浏览" and in the file view, used by the next download, saved at the close).
    void SpeedButton5Click();
    // The zone's login and logout name the user, or none with "".
    void ZoneUserChanged(std::string user);

    const std::string& EdtSavePath() const { return values_.savePath; }  // GBK
    const std::string& ZoneUser() const { return values_.zoneUser; }     // GBK, "" for none

    // Moves with every handler that may have changed what the panel shows.
    unsigned Changes() const { return changes_; }

  private:
    SettingsFile& file_;
    FolderChooserPort& folderChooser_;
    SessionSettings values_;
    HostChoice commandLineHosts_;
    unsigned changes_ = 0;
};

}  // namespace kestrova
