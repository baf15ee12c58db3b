#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"

namespace kestrova {

// Opens the download dialog "图片下载" for a picture of the current category, as the picture
// grid and the latest-uploads list both do: the request names the server in use, the category's
// directory and suffix, the save folder and the naming choice of the moment of the click.
class PictureDialogOpener {
  public:
    // What a click reads when it happens: the base URL in use, the save folder (GBK) and
    // whether the picture is saved under its title.
    struct Settings {
        std::string baseUrl;
        std::string saveFolder;
        bool chineseName = false;
        std::size_t pictureByteLimit = kPictureByteLimit;
    };

    PictureDialogOpener(const Catalogue& catalogue, DownloadDialogPort& dialog, EventGuard& guard,
                        std::function<Settings()> settings)
        : catalogue_(catalogue), dialog_(dialog), guard_(guard), settings_(std::move(settings)) {}

    // Shows the dialog for the picture named "FileStem|Title" with its upload time and returns
    // once the user has closed it. The change poll goes on while the dialog stands open.
    void Open(std::string_view stemAndTitle, std::string_view uploadTime) const;

  private:
    const Catalogue& catalogue_;
    DownloadDialogPort& dialog_;
    EventGuard& guard_;
    std::function<Settings()> settings_;
};

}  // namespace kestrova
