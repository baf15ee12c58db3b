#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ports.h"

namespace kestrova::testing {

// Records every box the logic shows and answers questions from a script.
class FakeMessages : public MessagePort {
  public:
    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        if (whileShown) {
            whileShown(text);  // what happens while the box stands open
        }
    }
    bool AskYesNo(std::string_view text) override {
        questions.emplace_back(text);
        return answerYes && !closeBox;  // a closed box answers No
    }
    QuestionEnd AskYesNoOrClose(std::string_view text) override {
        questions.emplace_back(text);
        return closeBox ? QuestionEnd::Closed : answerYes ? QuestionEnd::Yes : QuestionEnd::No;
    }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    void ShowWarning(std::string_view text) override { warnings.emplace_back(text); }
    void ShowInformation(std::string_view title, std::string_view text) override {
        titled.push_back({std::string(title), std::string(text)});
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    struct Titled {
        std::string title;
        std::string text;
        bool operator==(const Titled&) const = default;
    };
    std::vector<Titled> titled;  // the boxes with a title of their own
    bool answerYes = false;
    bool closeBox = false;  // questions end by the box's title-bar button instead
    std::function<void(std::string_view)> whileShown;
};

class FakeLifetime : public ProgramLifetime {
  public:
    void EndProgram() override { ending = true; }
    bool IsEnding() const override { return ending; }
    bool ending = false;
};

}  // namespace kestrova::testing
