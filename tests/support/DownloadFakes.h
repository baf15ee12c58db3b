#pragma once

#include <string>
#include <vector>

#include "downloads/Ports.h"

namespace kestrova::testing {

class FakeFileOpener : public FileOpenPort {
  public:
    void OpenWithDefaultApplication(const std::string& nativePath) override {
        opened.push_back(nativePath);
    }
    std::vector<std::string> opened;
};

}  // namespace kestrova::testing
