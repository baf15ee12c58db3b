#pragma once

#include <string_view>

namespace kestrova {

// The modal message boxes of the program. Texts are GBK. The program wires Qt message boxes;
// tests wire fakes that record the texts and script the answers.
class MessagePort {
  public:
    virtual ~MessagePort() = default;
    // An information box with an OK button.
    virtual void ShowMessage(std::string_view text) = 0;
    // A confirmation box with Yes and No; Escape answers No, and so does closing the box.
    virtual bool AskYesNo(std::string_view text) = 0;
    // How a confirmation box ended, for the questions where closing it by its title-bar button
    // means something else than No.
    enum class QuestionEnd { Yes, No, Closed };
    // The same box as AskYesNo; Escape answers No, the title-bar button gives Closed. A box
    // that cannot tell the close apart answers as AskYesNo does.
    virtual QuestionEnd AskYesNoOrClose(std::string_view text) {
        return AskYesNo(text) ? QuestionEnd::Yes : QuestionEnd::No;
    }
    // The standard error box of the error convention, with the error's text.
    virtual void ShowError(std::string_view text) = 0;
    // A warning box with one button, Yes. Where no warning box of its own is made, an
    // information box stands in.
    virtual void ShowWarning(std::string_view text) { ShowMessage(text); }
    // An information box with a title of its own instead of the program's.
    virtual void ShowInformation(std::string_view title, std::string_view text) = 0;
};

// Ending the program from inside a handler: the main loop is told to quit, and whatever runs
// after the request does nothing further (no settings are written on this path).
class ProgramLifetime {
  public:
    virtual ~ProgramLifetime() = default;
    virtual void EndProgram() = 0;
    virtual bool IsEnding() const = 0;
};

}  // namespace kestrova
