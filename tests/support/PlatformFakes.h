#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Ports.h"

namespace kestrova::testing {

// Records every box the logic shows and answers questions from a script.
class FakeMessages : public MessagePort {
  public:
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    bool AskYesNo(std::string_view text) override {
        questions.emplace_back(text);
        return answerYes;
    }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    bool answerYes = false;
};

class FakeLifetime : public ProgramLifetime {
  public:
    void EndProgram() override { ending = true; }
    bool IsEnding() const override { return ending; }
    bool ending = false;
};

}  // namespace kestrova::testing
