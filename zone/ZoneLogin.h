#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ports.h"
#include "platform/TextList.h"
#include "zone/PasswordRecord.h"

namespace kestrova {

class ZoneStore;

// Runs slow work (a password derivation of 600,000 rounds, or as many as a tampered zone file
// names) away from the GUI thread while the window keeps repainting, and returns when it has
// ended; what the work throws comes back to the caller. Tests run it in place.
class SlowWorkPort {
  public:
    virtual ~SlowWorkPort() = default;
    virtual void Run(const std::function<void()>& work) = 0;
};

struct ZoneLoginPorts {
    MessagePort& messages;
    ZoneStore& store;
    SlowWorkPort& slowWork;
};

// The login dialog "登陆专区" without widgets: the verification code it shows, and its "确定"
// that registers a new zone user or logs one in. The password is only ever held for the
// length of one click.
class ZoneLoginState {
  public:
    // New records get `newRecordRounds` rounds: the stored default unless a test asks for
    // fewer.
    explicit ZoneLoginState(ZoneLoginPorts ports,
                            std::uint32_t newRecordRounds = kPasswordIterations)
        : ports_(ports), rounds_(newRecordRounds) {}
    ZoneLoginState(const ZoneLoginState&) = delete;
    ZoneLoginState& operator=(const ZoneLoginState&) = delete;
    ~ZoneLoginState() = default;

    // Each showing draws a new code from 1000 to 9998, from a generator seeded with `seed`
    // (the clock), which then stays for every attempt of that showing.
    void FormShow(std::uint64_t seed);
    const std::string& Label4Caption() const { return code_; }

    enum class Focus { Unchanged, UserName, Password };
    struct Outcome {
        bool closeWithOk = false;  // registered or logged in: the dialog ends with OK
        Focus focus = Focus::Unchanged;
        bool selectPassword = false;  // the whole password text is selected
    };
    // "确定", with the three edits' texts as typed (GBK). On a login, a non-empty stored
    // selection is loaded into `zoneLists` (one list per category). A zone file that cannot be
    // read or written throws ZoneFileError (the dialog stays open); a registration whose first
    // write failed has changed nothing.
    Outcome BitBtn1Click(std::string_view userName, std::string_view password,
                         std::string_view code, std::vector<TextList>& zoneLists);

    // The registered or logged-in user, once the dialog has ended with OK.
    const std::string& User() const { return user_; }

  private:
    ZoneLoginPorts ports_;
    std::uint32_t rounds_;
    std::string code_;
    std::string user_;
};

}  // namespace kestrova
